# Runs one golden case of the checker and compares what it gives:
#
#   cmake -DCASE=DIR -DPROGRAM=EXE [-DEMULATOR=A|B] [-DROOT=SRC]
#         [-DWINDOWS=1] [-DWORK=DIR] -P run_golden_case.cmake
#
# A case folder holds:
#   Ambershore.ini and the game folder's other files (MODS/, *.dmo, ...)
#   arguments         the checker's arguments, one a line (none: no
#                     arguments)
#   run_in            a folder, relative to SRC, to run in instead of the
#                     case folder (the bundled demo, say)
#   standard_input    a file that the checker gets as its standard input
#                     (none: an empty one)
#   environment       NAME=VALUE lines set for the run
#   not_on_windows    why the case cannot be shown on Windows; the Windows
#                     build then skips it
#   no_programs       present: the stand-ins of the game and the archive
#                     tool (golden_path/) are not put on PATH, so that only
#                     the case folder's own are found
#   temporary_folder  present: the run's temporary folder (TMPDIR) is a
#                     fresh one, WORK/tmp, which must be empty after it;
#                     on Linux only, as Wine takes its own from its prefix
#   expected_output   its standard output, byte for byte
#   expected_status   its exit status
#   expected_stderr   its standard error (none: it must write nothing)
# For the Windows build, expected_output.windows and expected_status.windows
# replace the first two where the systems differ (letter case, C:\ paths).
# The Windows C library writes each line end as CR LF; the CRs are taken
# off before the comparison.
#
# With -DRECORD=1 the case's expected files are written from this run
# instead of compared (expected_stderr only when there is standard error):
# for a new case, to be read through before it is committed. `make record
# CASE=NAME` builds the checker first, so that nobody records with a stale
# one. For the Windows build (-DWINDOWS=1) it writes the .windows files,
# where the output or status differ from the shared ones or already had
# files of their own.
foreach(required CASE PROGRAM)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_golden_case.cmake needs -D${required}=...")
  endif()
endforeach()

if(WINDOWS AND EXISTS "${CASE}/not_on_windows")
  file(READ "${CASE}/not_on_windows" why)
  message("golden case skipped on Windows: ${why}")
  return()
endif()

function(expected_file name result)
  if(WINDOWS AND EXISTS "${CASE}/${name}.windows")
    set(${result} "${CASE}/${name}.windows" PARENT_SCOPE)
  else()
    set(${result} "${CASE}/${name}" PARENT_SCOPE)
  endif()
endfunction()

set(arguments)
if(EXISTS "${CASE}/arguments")
  file(STRINGS "${CASE}/arguments" arguments)
endif()
set(folder "${CASE}")
if(EXISTS "${CASE}/run_in")
  file(STRINGS "${CASE}/run_in" run_in LIMIT_COUNT 1)
  set(folder "${ROOT}/${run_in}")
endif()
set(emulator)
if(EMULATOR)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
endif()

set(input_file "${CASE}/standard_input")
if(NOT EXISTS "${input_file}")
  if(CMAKE_HOST_WIN32)
    set(input_file NUL)
  else()
    set(input_file /dev/null)
  endif()
endif()
# A game folder has its two programs; the cases that are not about them
# find them on PATH (WINEPATH under Wine, as a path of its Z: drive).
if(NOT EXISTS "${CASE}/no_programs")
  set(programs "${CMAKE_CURRENT_LIST_DIR}/golden_path")
  if(EMULATOR)
    string(REPLACE "/" "\\" windows_programs "Z:${programs}")
    set(ENV{WINEPATH} "${windows_programs}")
  else()
    set(ENV{PATH} "${programs}:$ENV{PATH}")
  endif()
endif()
set(environment)
if(EXISTS "${CASE}/environment")
  file(STRINGS "${CASE}/environment" environment)
endif()
set(temporary_folder)
if(EXISTS "${CASE}/temporary_folder" AND NOT WINDOWS)
  if(NOT DEFINED WORK)
    message(FATAL_ERROR "a case with temporary_folder needs -DWORK=...")
  endif()
  set(temporary_folder "${WORK}/tmp")
  file(REMOVE_RECURSE "${temporary_folder}")
  file(MAKE_DIRECTORY "${temporary_folder}")
  list(APPEND environment "TMPDIR=${temporary_folder}")
endif()
if(environment)
  set(environment ${CMAKE_COMMAND} -E env ${environment})
endif()

execute_process(
  COMMAND ${environment} ${emulator} ${PROGRAM} ${arguments}
  WORKING_DIRECTORY "${folder}"
  INPUT_FILE "${input_file}"
  # A checker that hangs (on a FIFO, say) fails the case within a minute.
  TIMEOUT 60
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE "\r\n" "\n" errors "${errors}")

if(RECORD AND WINDOWS)
  # Only where Windows differs from the shared files, or differed before.
  function(record_windows name text)
    set(shared "")
    if(EXISTS "${CASE}/${name}")
      file(READ "${CASE}/${name}" shared)
    endif()
    if(EXISTS "${CASE}/${name}.windows" OR NOT text STREQUAL shared)
      file(WRITE "${CASE}/${name}.windows" "${text}")
    endif()
  endfunction()
  record_windows(expected_output "${output}")
  record_windows(expected_status "${status}\n")
  return()
elseif(RECORD)
  file(WRITE "${CASE}/expected_output" "${output}")
  file(WRITE "${CASE}/expected_status" "${status}\n")
  if(NOT errors STREQUAL "")
    file(WRITE "${CASE}/expected_stderr" "${errors}")
  endif()
  return()
endif()

set(failed FALSE)
expected_file(expected_output output_file)
file(READ "${output_file}" expected_output)
if(NOT output STREQUAL expected_output)
  message("standard output differs from ${output_file}\n"
          "--- expected\n${expected_output}--- got\n${output}---")
  set(failed TRUE)
endif()

set(expected_errors "")
if(EXISTS "${CASE}/expected_stderr")
  file(READ "${CASE}/expected_stderr" expected_errors)
endif()
if(NOT errors STREQUAL expected_errors)
  message("standard error differs\n"
          "--- expected\n${expected_errors}--- got\n${errors}---")
  set(failed TRUE)
endif()

if(temporary_folder)
  file(GLOB left "${temporary_folder}/*")
  if(left)
    message("the run left files in its temporary folder: ${left}")
    set(failed TRUE)
  endif()
endif()

expected_file(expected_status status_file)
file(STRINGS "${status_file}" expected_status LIMIT_COUNT 1)
if(NOT status STREQUAL expected_status)
  message("exit status ${status}, expected ${expected_status} (${status_file})")
  set(failed TRUE)
elseif(failed AND output STREQUAL "")
  # A program that never ran can end with the status that was expected; its
  # standard error above (the emulator's account under Wine) tells why.
  message("the checker wrote nothing on standard output and ended with "
          "status ${status}, the status expected")
endif()

if(failed)
  message(FATAL_ERROR "golden case failed: ${CASE}")
endif()
