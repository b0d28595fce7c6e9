# Assembles the runnable program folder (cmake -P):
#   DIST/zezivavuzaD.exe     the program, ready to start
#   DIST/data/yysb.dat       an empty command store (kept once there)
#   DIST/parts/              the pieces: kernlib.dll and the executable
#                            without payload
# Once the loader's packed program exists, it is the program and carries
# kernlib.dll inside; until then the plain executable needs kernlib.dll
# beside it.
file(MAKE_DIRECTORY ${DIST}/parts ${DIST}/data)
file(COPY_FILE ${KERNLIB} ${DIST}/parts/kernlib.dll ONLY_IF_DIFFERENT)
if(PACKED AND STUB AND EXISTS ${PACKED})
  file(COPY_FILE ${STUB} ${DIST}/parts/zezivavuzaD.exe ONLY_IF_DIFFERENT)
  file(COPY_FILE ${PACKED} ${DIST}/zezivavuzaD.exe ONLY_IF_DIFFERENT)
  file(REMOVE ${DIST}/kernlib.dll)
else()
  file(COPY_FILE ${EXE} ${DIST}/parts/zezivavuzaD.exe ONLY_IF_DIFFERENT)
  file(COPY_FILE ${EXE} ${DIST}/zezivavuzaD.exe ONLY_IF_DIFFERENT)
  file(COPY_FILE ${KERNLIB} ${DIST}/kernlib.dll ONLY_IF_DIFFERENT)
endif()
# A fresh store only where there is none: the user's commands are kept.
if(EXISTS ${MAKE_STORE} AND NOT EXISTS ${DIST}/data/yysb.dat)
  execute_process(COMMAND ${MAKE_STORE} ${DIST}/data/yysb.dat RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "zez-make-store failed: ${result}")
  endif()
endif()
