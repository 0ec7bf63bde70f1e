# Joins the player script's parts into one file: cmake -DOUTPUT=<file>
# "-DPARTS=<file>;<file>;..." -P join_script.cmake. Written beside the target
# first and renamed, so a page never loads half a script.
set(joined "")
foreach(part ${PARTS})
  file(READ "${part}" text)
  string(APPEND joined "${text}")
endforeach()
file(WRITE "${OUTPUT}.part" "${joined}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
