# What the installed tree holds beyond the programs (each program's folder installs its own):
# programs in bin/, the engine libplexam.so in the suite's private lib/<triplet>/qxpath (the CAD
# database opens it there by its absolute path, platform::library_folder), the command plug-ins
# in its plugins/, where Lumora's command binding loads them from by plain file name
# (platform::plugin_folder; it loads nothing from anywhere else), and the install folder's data
# in share/qxpath with the driver folders' scripts kept executable.

foreach(plugin auxdev auxtest)
    if(TARGET ${plugin})
        install(TARGETS ${plugin} LIBRARY DESTINATION ${QX_INSTALL_PLUGIN_DIR}
                PERMISSIONS ${QX_LIBRARY_PERMISSIONS})
    endif()
endforeach()

if(EXISTS "${PROJECT_SOURCE_DIR}/data")
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QX_INSTALL_DATA_DIR} USE_SOURCE_PERMISSIONS)
endif()
