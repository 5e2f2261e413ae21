# Checks that every #include of the sources points down the layers:
#   app -> content -> game -> engine (and tests above them all);
#   game/managers knows no window (no game/ui);
#   an engine module's internal/ folder is its own (and its tests');
#   the game sees no SDL, OpenGL or Bullet header.
# tests/layering/ holds a tree of wrong includes for the check's own test and is not checked.
# Run: cmake -DROOT=<repository> -P cmake/CheckLayering.cmake. Lists every wrong include as
# "<file>: includes <header> (<rule>)" and fails when there is one.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayering: pass -DROOT=<folder to check>")
endif()

set(violations 0)

# check(<folder> <rule text> <regex of forbidden include paths> [<regex of exempt file paths>])
function(check folder rule forbidden)
  set(exempt "${ARGN}")
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    return()
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(f ${files})
    if(exempt AND f MATCHES "${exempt}")
      continue()
    endif()
    file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "${forbidden}")
        message(STATUS "${f}: includes \"${header}\" (${rule})")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

check(engine "the engine knows nothing above it" "^(game|content|app|tests)/")
check(game "the game knows no scene builder, executable or test" "^(content|app|tests)/")
check(game/managers "managers raise events; they know no window" "^game/ui/")
check(content "scene builders know no executable or test" "^(app|tests)/")
check(app "the executable knows no test" "^tests/")
check(game "the game sees the platform through engine/ only" "^(SDL2?/|SDL|GLES|EGL|GL/|bt[A-Z]|Bullet|LinearMath)")

# An engine module's internals are used by that module and its own tests only.
file(GLOB modules LIST_DIRECTORIES true RELATIVE ${ROOT}/engine ${ROOT}/engine/*)
foreach(m ${modules})
  if(IS_DIRECTORY ${ROOT}/engine/${m})
    foreach(top engine game content app tests)
      check(${top} "engine/${m}/internal is engine/${m}'s own" "^engine/${m}/internal/"
            "^(engine|tests/engine)/${m}/|^tests/layering/")
    endforeach()
  endif()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point the wrong way")
endif()
message(STATUS "Every include points down the layers")
