# Writes the bash completion: the program prints it from its own options.
# Called as: cmake -DKORVA=<program> -DOUTPUT=<file> -P write_completion.cmake
execute_process(COMMAND ${KORVA} completion bash OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korva completion bash failed: ${status}")
endif()
