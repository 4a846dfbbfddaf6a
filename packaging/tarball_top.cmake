# Run by CPack after it has installed into its staging tree and before it
# builds a package (CPACK_PRE_BUILD_SCRIPTS). For the tar.gz only, puts the
# players' README at the top of the tree, beside bin/ and share/, where
# whoever unpacks it looks first; the install tree itself keeps it in
# share/doc/ambershore/ alone.
if(NOT CPACK_GENERATOR STREQUAL "TGZ")
  return()
endif()
file(COPY "${CPACK_AMBERSHORE_README}"
     DESTINATION "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
