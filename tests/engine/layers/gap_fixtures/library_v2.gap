! GAPFile Version 2.0
!
GAPFile   Version 2.0
50 Round d:100000
*CAP_LIBRARY
51 Round d:100000
*APERTURES2
52 Round d:100000
*END_CAP_LIBRARY
*APERTURES2
10 Round d:100000
11 Square a:0 s:500000
12 Square a:45 s:500000
13 Rectangle Sq a:0 w:1000000 h:500000
14 Rectangle Sq a:90 w:1000000 h:500000
15 Rectangle Rnd a:0 w:1000000 h:500000 r:100000 ur:1 ul:1 ll:1 lr:1
16 Rectangle Cham a:0 ur:1 ul:0 ll:1 lr:0 w:1000000 h:500000 c:100000
17 Oblong a:0 w:1000000 h:500000
18 Oblong a:10 w:1000000 h:500000
19 Octagon Reg w:1000000 a:0
20 Octagon Reg w:1000000 a:22.5
21 Octagon Irr w:1000000 h:600000 c:100000 a:0
22 Target a:0 d:500000
23 Target a:15 d:500000
24 Thermal Simple a:10 sa:35 od:1000000 id:600000
25 Donut Rnd od:1000000 id:500000
26 Donut Sq os:1000000 is:500000 a:0
27 Donut Oval od:1000000 id:500000
28 Rectangle Odd w:1000000 h:1000000
29 Hexagon w:1000000
*END_APERTURES
30 Round d:100000
