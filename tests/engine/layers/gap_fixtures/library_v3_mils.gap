! GAPFile Version 3.0
!
Units: Mills
Comment: the unit line stands before the blocks
*CAP_LIBRARY
Units: Millimeters
*END_CAP_LIBRARY
*APERTURES2
10 Rectangle Sq a:0 w:60 h:20
Units: Millimeters
11 Round d:10
*END_APERTURES
