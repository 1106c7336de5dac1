# The Debian package of the installed tree: `cpack -G DEB` in a build folder (or
# scripts/build-deb.sh, which also checks what the package holds and runs lintian on it). It
# installs under /usr; the library dependencies come from dpkg-shlibdeps.
#
# The suite's libraries live in the private /usr/lib/<triplet>/qxpath, outside the linker's
# search path (CPack adds ldconfig calls for libraries directly in /usr/lib or one folder below),
# so the package needs no ldconfig call and no trigger. Its one maintainer script,
# debian/postrm, removes on purge the machine access rule that drvsetup installs in
# /etc/udev/rules.d. The menu, MIME and icon caches are refreshed by the dpkg triggers of
# desktop-file-utils, shared-mime-info and the icon cache, and each user's shared data folder
# is filled by the programs on their first start, so installing touches no home folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxpath)
set(CPACK_PACKAGE_VENDOR "Veltris Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 columns, as the package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumora loads board artwork (Gerber, NC drill, DXF), edits it, turns it into\n"
    "isolation contours, hatching, outlines and drill holes, and drives a small\n"
    "milling and drilling machine over USB or a serial port. Tarsis calibrates the\n"
    "machine, Oculon shows its camera and finds holes in the picture, and drvsetup\n"
    "gives the users access to it. A simulated machine stands in for the hardware.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QX Path developers <qxpath@veltris.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# drvsetup asks for the administrator's rights through pkexec; udev applies the rule. The
# windows name DejaVu Sans, and Japanese texts need a font with Japanese glyphs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec, udev, fonts-dejavu-core, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
