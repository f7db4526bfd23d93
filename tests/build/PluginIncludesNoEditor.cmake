# The editor builds on the plug-in's headers, so no file of plugin/ may include one of editor/:
# whatever both need lives in plugin/ or below it.
file(GLOB_RECURSE sources "${ROOT}/plugin/*")
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]editor/")
  foreach(line IN LISTS includes)
    string(APPEND offenders "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "plugin/ includes editor/:${offenders}")
endif()
