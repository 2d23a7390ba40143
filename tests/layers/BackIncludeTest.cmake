# A library sees only its own include root and those of the layers it links,
# so a header of a higher layer is not found: compiles one file with the
# roots of a layer, once including a header below it (it compiles) and once a
# header above it (the compiler cannot find it). Run as
#   cmake -DCXX=<compiler> -DROOTS=<root;root...> -DDOWN=<header> -DUP=<header> -DWORK=<dir> -P BackIncludeTest.cmake
cmake_minimum_required(VERSION 3.25)

set(flags -std=c++20 -fsyntax-only -DGLM_FORCE_XYZW_ONLY)
foreach(root ${ROOTS})
  list(APPEND flags -I${root})
endforeach()

function(compile header out_code out_said)
  file(WRITE ${WORK}/include_${out_code}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${WORK}/include_${out_code}.cpp
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_said} "${out}${err}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
compile(${DOWN} down down_said)
if(NOT down EQUAL 0)
  message(FATAL_ERROR "Including ${DOWN} from the layer should compile:\n${down_said}")
endif()
compile(${UP} up up_said)
string(FIND "${up_said}" "${UP}: No such file" gcc_at)      # GCC's words
string(FIND "${up_said}" "'${UP}' file not found" clang_at)  # clang's
if(up EQUAL 0 OR (gcc_at EQUAL -1 AND clang_at EQUAL -1))
  message(FATAL_ERROR "Including ${UP} from the layer should fail for want of the header:\n${up_said}")
endif()
message("${DOWN} compiles; ${UP} is not found")
