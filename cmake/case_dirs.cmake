# ambershore_case_dirs(VARIABLE DIR): the folders under DIR, each one case
# of a table of golden cases, in VARIABLE. The glob is made again at each
# build, so a new folder becomes a test without configuring by hand.
function(ambershore_case_dirs variable dir)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  set(found)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry})
      list(APPEND found ${entry})
    endif()
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()
