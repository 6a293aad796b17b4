# Sources are found by folder so that a new file needs no edit here.
macro(tovak_glob var)
  file(GLOB ${var} CONFIGURE_DEPENDS ${ARGN})
endmacro()

tovak_glob(CORE_SOURCES ${PROJECT_SOURCE_DIR}/core/*.cpp)
