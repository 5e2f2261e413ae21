# The layering check run on a small tree of wrong includes (wrong-way/): it must fail and name each
# of them, and nothing that points the right way.
# Run: cmake -DCHECK=<CheckLayering.cmake> -DFIXTURE=<wrong-way folder> -P CheckTheCheck.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree of wrong includes:\n${all}")
endif()
set(expected
    "engine/core/ReachesUp.h: includes \"game/ui/Panel.h\" (the engine knows nothing above it)"
    "game/managers/Shop.cpp: includes \"game/ui/ShopWindow.h\" (managers raise events; they know no window)"
    "game/world/Rock.cpp: includes \"btBulletDynamicsCommon.h\" (the game sees the platform through engine/ only)"
    "content/Builder.cpp: includes \"engine/physics/internal/World.h\" (engine/physics/internal is engine/physics's own)"
    "content/Builder.cpp: includes \"app/GameSession.h\" (scene builders know no executable or test)"
    "5 include(s) point the wrong way")
foreach(line ${expected})
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${line}\nIt said:\n${all}")
  endif()
endforeach()
foreach(fine "Fine.h" "Vector.h" "game/managers/Shop.h\"" "Shape.h")
  string(FIND "${all}" "${fine}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check reported a right include (${fine}):\n${all}")
  endif()
endforeach()
message(STATUS "The layering check names every wrong include")
