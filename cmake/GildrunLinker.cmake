# Links with lld when it is installed: the sanitized test programs carry a lot of debug info,
# and lld links them in about half the time GNU ld takes. A -fuse-ld already given in the
# linker flags wins.
option(GILDRUN_LLD "Link with lld when it is installed" ON)

if(GILDRUN_LLD AND NOT "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}" MATCHES "-fuse-ld=")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld GILDRUN_HAVE_LLD)
  if(GILDRUN_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
