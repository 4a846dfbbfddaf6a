# Run by CPack after it has installed into its staging tree and before it
# builds a package (CPACK_PRE_BUILD_SCRIPTS). For the Debian package only,
# turns the install tree's documentation into Debian's layout:
#   - copyright in the machine-readable format, with the text of LICENSE;
#   - changelog.gz, the changelog of a native package, from CHANGELOG.md;
#   - manual pages, and documents over 4 KiB, compressed with gzip -9n;
#   - the programs without the compiler's .comment and .note sections,
#     which CPack's strip leaves, as Debian's own tools strip them.
# The tar.gz keeps the install tree as it is.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_AMBERSHORE_DOCDIR}")
set(source "${CPACK_AMBERSHORE_SOURCE_DIR}")
set(version "${CPACK_PACKAGE_VERSION}")
set(maintainer "${CPACK_PACKAGE_CONTACT}")
if(CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
endif()

# Same bytes for the same input: no name or time stamp in the header.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}: ${result}")
  endif()
endfunction()

# --- copyright ------------------------------------------------------------
file(STRINGS "${source}/LICENSE" licence_lines)
set(licence_text "")
set(in_permission FALSE)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Permission ")
    set(in_permission TRUE)
  endif()
  if(in_permission)
    if(line STREQUAL "")
      string(APPEND licence_text " .\n")
    else()
      string(APPEND licence_text " ${line}\n")
    endif()
  endif()
endforeach()
if(NOT in_permission)
  message(FATAL_ERROR "LICENSE has no permission notice")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) " "" holders "${CPACK_AMBERSHORE_COPYRIGHT}")
file(WRITE "${doc}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Ambershore
Upstream-Contact: ${maintainer}

Files: *
Copyright: ${holders}
License: Expat

License: Expat
${licence_text}")
file(REMOVE "${doc}/LICENSE")

# --- changelog.gz ---------------------------------------------------------
# Each released section of CHANGELOG.md ("## [X.Y.Z] - YYYY-MM-DD") becomes
# one entry: a "### Kind" heading a line "  * Kind:", its items ("- ")
# nested below it, their continuation lines indented to match.
file(STRINGS "${source}/CHANGELOG.md" changelog_lines)
set(debian_changelog "")
set(entry_open FALSE)
set(entry_date "")
set(found_version FALSE)
macro(close_entry)
  if(entry_open)
    execute_process(
      COMMAND date -u -R -d "${entry_date} 00:00:00 UTC"
      OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "CHANGELOG.md: bad date ${entry_date}")
    endif()
    string(APPEND debian_changelog "\n -- ${maintainer}  ${stamp}\n\n")
    set(entry_open FALSE)
  endif()
endmacro()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ")
    close_entry()
    if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9]+-[0-9]+-[0-9]+)$")
      set(entry_open TRUE)
      set(entry_date "${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 STREQUAL version)
        set(found_version TRUE)
      endif()
      string(APPEND debian_changelog
        "ambershore (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
    endif()
  elseif(entry_open)
    if(line MATCHES "^### (.*)$")
      string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}:\n")
    elseif(line MATCHES "^- (.*)$")
      string(APPEND debian_changelog "    - ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)$")
      string(APPEND debian_changelog "      ${CMAKE_MATCH_1}\n")
    endif()
  endif()
endforeach()
close_entry()
if(NOT found_version)
  message(FATAL_ERROR "CHANGELOG.md has no section for version ${version}")
endif()
string(REGEX REPLACE "\n\n$" "\n" debian_changelog "${debian_changelog}")
file(WRITE "${doc}/changelog" "${debian_changelog}")
gzip_in_place("${doc}/changelog")
file(REMOVE "${doc}/CHANGELOG.md")

# --- compression ----------------------------------------------------------
file(GLOB_RECURSE manual_pages "${root}/${CPACK_AMBERSHORE_MANDIR}/man*/*")
foreach(page IN LISTS manual_pages)
  if(NOT page MATCHES "\\.gz$")
    gzip_in_place("${page}")
  endif()
endforeach()
file(GLOB documents LIST_DIRECTORIES false "${doc}/*")
foreach(document IN LISTS documents)
  file(SIZE "${document}" size)
  if(size GREATER 4096 AND NOT document MATCHES "/copyright$|\\.gz$")
    gzip_in_place("${document}")
  endif()
endforeach()

# --- programs -------------------------------------------------------------
file(GLOB programs "${root}/bin/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_AMBERSHORE_STRIP}" --remove-section=.comment
            --remove-section=.note "${program}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}: ${result}")
  endif()
endforeach()
