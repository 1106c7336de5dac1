# The Debian package of the installed tree: `cpack -G DEB` in a build folder (or
# scripts/build-deb.sh, which also checks what the package holds). It installs under /usr; the
# library dependencies come from dpkg-shlibdeps. Its only maintainer scripts are CPack's
# ldconfig calls for libplexam.so: the menu, MIME and icon caches are refreshed by the dpkg
# triggers of desktop-file-utils, shared-mime-info and the icon cache, and each user's shared
# data folder is filled by the programs on their first start, so installing touches no home
# folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxpath)
set(CPACK_PACKAGE_VENDOR "Veltris Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumora loads board artwork (Gerber, NC drill, DXF), edits it, turns it into isolation\n"
    "contours, hatching, outlines and drill holes, and drives a small milling and drilling\n"
    "machine over USB or a serial port. Tarsis calibrates the machine, Oculon shows its\n"
    "camera, drvsetup gives the user access to it.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QX Path developers <qxpath@veltris.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# drvsetup asks for the administrator's rights through pkexec; udev applies the rule.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec, udev")

include(CPack)
