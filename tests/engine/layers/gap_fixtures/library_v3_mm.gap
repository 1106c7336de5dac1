! GAPFile Version 3.0
!
*APERTURES2
10 Rectangle Sq a:0 w:1.5 h:0.5
11 Round d:0.25
*END_APERTURES
