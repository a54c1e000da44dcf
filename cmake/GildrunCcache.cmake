# Compiles through ccache when it is installed and no launcher was chosen.
#
# Each CI run builds a fresh clone in a new folder, so the cache only pays if its keys leave the
# clone's path out: base_dir makes the paths under the source tree relative, and hash_dir off
# drops the working directory that -g would otherwise add (the debug info then names the folder
# of whichever build filled the cache). The precompiled headers need pch_defines and
# time_macros; the include_file_* entries let a header written just before a compile (a fresh
# checkout) be cached. ccache 4.7 takes no KEY=VALUE settings on its command line, hence the
# environment.
option(GILDRUN_CCACHE "Compile through ccache when it is installed" ON)

if(GILDRUN_CCACHE)
  find_program(GILDRUN_CCACHE_PROGRAM ccache)
  if(GILDRUN_CCACHE_PROGRAM)
    set(_gildrun_ccache_launcher
      ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${GILDRUN_CCACHE_PROGRAM})
    foreach(_lang C CXX)
      # A launcher given on the command line, in the cache or through the environment wins.
      if(NOT DEFINED CMAKE_${_lang}_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_${_lang}_COMPILER_LAUNCHER})
        set(CMAKE_${_lang}_COMPILER_LAUNCHER ${_gildrun_ccache_launcher})
      endif()
    endforeach()
  endif()
endif()
