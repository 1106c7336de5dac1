# What the installed tree holds beyond the programs (each program's folder installs its own):
# programs in bin/, libplexam.so in lib/ (the rpath of QxOptions.cmake points the programs
# there), and the install folder's data in share/qxpath with the plug-ins beside it, where
# Lumora's command binding loads them from (it loads nothing from anywhere else); the driver
# folders' scripts kept executable.

foreach(plugin auxdev auxtest)
    if(TARGET ${plugin})
        install(TARGETS ${plugin} LIBRARY DESTINATION ${QX_INSTALL_DATA_DIR})
    endif()
endforeach()

if(EXISTS "${PROJECT_SOURCE_DIR}/data")
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QX_INSTALL_DATA_DIR} USE_SOURCE_PERMISSIONS)
endif()
