# A library sees only its own include root and those of the layers it links,
# so a header of a higher layer is not found: for each case, compiles one file
# with the roots of a few layers, once including a header below (it compiles)
# and once a header above (the compiler cannot find it). Run as
#   cmake -DCXX=<compiler> -DROOT_DIR=<dir of the roots> -DCASES=<case,case...> -DWORK=<dir> -P BackIncludeTest.cmake
# where a case is "layer+layer...:header below:header above".
cmake_minimum_required(VERSION 3.25)

function(compile flags header out_code out_said)
  file(WRITE ${WORK}/include.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${WORK}/include.cpp
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_said} "${out}${err}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
string(REPLACE "," ";" cases "${CASES}")
set(failures 0)
foreach(case ${cases})
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 layers)
  list(GET parts 1 down)
  list(GET parts 2 up)
  string(REPLACE "+" ";" layers "${layers}")
  set(flags -std=c++20 -fsyntax-only -DGLM_FORCE_XYZW_ONLY)
  foreach(layer ${layers})
    if(NOT IS_DIRECTORY ${ROOT_DIR}/${layer})
      message(FATAL_ERROR "No include root for layer ${layer} in ${ROOT_DIR}")
    endif()
    list(APPEND flags -I${ROOT_DIR}/${layer})
  endforeach()
  compile("${flags}" ${down} code said)
  if(NOT code EQUAL 0)
    message("FAILED: including ${down} with the roots of ${layers} should compile:\n${said}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  compile("${flags}" ${up} code said)
  string(FIND "${said}" "${up}: No such file" gcc_at)      # GCC's words
  string(FIND "${said}" "'${up}' file not found" clang_at)  # clang's
  if(code EQUAL 0 OR (gcc_at EQUAL -1 AND clang_at EQUAL -1))
    message("FAILED: including ${up} with the roots of ${layers} should fail for want of the header:\n${said}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  message("ok: with the roots of ${layers}, ${down} compiles and ${up} is not found")
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include roots failed")
endif()
