! GAPFile Version 3.0
!
*APERTURES2
10 Rectangle Sq a:0 w:1.5 h:0.5
11 Round d:0.25
12 Rectangle Cham a:0 w:2 h:1 c:0.5 ur:1 ul:1 ll:1 lr:1
13 Octagon Irr w:2 h:1 c:0.25 a:90
*END_APERTURES
