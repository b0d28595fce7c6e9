# Assembles the runnable program folder (cmake -P):
#   DIST/zezivavuzaD.exe, DIST/kernlib.dll    the program, ready to start
#   DIST/data/yysb.dat                        an empty command store
#   DIST/parts/                               the pieces it was made from
file(MAKE_DIRECTORY ${DIST}/parts ${DIST}/data)
file(COPY_FILE ${EXE} ${DIST}/parts/zezivavuzaD.exe ONLY_IF_DIFFERENT)
file(COPY_FILE ${KERNLIB} ${DIST}/parts/kernlib.dll ONLY_IF_DIFFERENT)
file(COPY_FILE ${EXE} ${DIST}/zezivavuzaD.exe ONLY_IF_DIFFERENT)
# Until the executable carries its runtime inside, the library sits beside it.
file(COPY_FILE ${KERNLIB} ${DIST}/kernlib.dll ONLY_IF_DIFFERENT)
# A fresh store only where there is none: the user's commands are kept.
if(EXISTS ${MAKE_STORE} AND NOT EXISTS ${DIST}/data/yysb.dat)
  execute_process(COMMAND ${MAKE_STORE} ${DIST}/data/yysb.dat RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "zez-make-store failed: ${result}")
  endif()
endif()
