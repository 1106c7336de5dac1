# What the installed tree holds beyond the programs (each program's folder installs its own):
# programs in bin/, libplexam.so and the plug-ins in lib/ (the rpath of QxOptions.cmake points
# the programs there), and the install folder's data in share/qxpath, the driver folders'
# scripts kept executable.

foreach(plugin auxdev auxtest)
    if(TARGET ${plugin})
        install(TARGETS ${plugin} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
endforeach()

if(EXISTS "${PROJECT_SOURCE_DIR}/data")
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QX_INSTALL_DATA_DIR} USE_SOURCE_PERMISSIONS)
endif()
