# Runs tarnivo-calc (under the emulator when cross-built) and compares its output byte for
# byte: a Bengali argument arrives intact, and every line ends in "\n" alone, also where the C
# library would write "\r\n". -DCALC=program -DEMULATOR=a|list|of|words -DWORK=folder
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(MAKE_DIRECTORY "${WORK}")

# The output goes to a file: OUTPUT_VARIABLE would drop the "\r" of "\r\n".
function(expect_output what expected)
    execute_process(COMMAND ${emulator} "${CALC}" ${ARGN}
                    INPUT_FILE "${WORK}/in.txt"
                    OUTPUT_FILE "${WORK}/out.txt"
                    RESULT_VARIABLE status)
    file(READ "${WORK}/out.txt" out_hex HEX)
    string(HEX "${expected}" expected_hex)
    if(NOT status EQUAL 0 OR NOT out_hex STREQUAL expected_hex)
        message(FATAL_ERROR "${what}: status ${status}, output ${out_hex}, expected ${expected_hex}")
    endif()
endfunction()

file(WRITE "${WORK}/in.txt" "")
expect_output("a problem as an argument" "২+৩=৫\n" "দুই যোগ তিন")
expect_output("ASCII digits, a problem after --" "10÷4=2.5\n" "--ascii" "--" "১০ ভাগ চার")
file(WRITE "${WORK}/in.txt" "দুই যোগ তিন\r\nচার গুণ পাঁচ\r\n")
expect_output("lines with CRLF on standard input" "২+৩=৫\n৪×৫=২০\n")
