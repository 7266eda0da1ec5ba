# Renders the gallery with its display trees on every device profile into OUT, afresh.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${LENTCAL}" gallery --dumps -o "${OUT}"
  --device android-16x9 --device android-5x3 --device iphone-3x2 --device iphone-16x9
  --device ipad-4x3 --device desktop
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lentcal gallery exited with ${result}")
endif()
