# Compresses a file of the build folder as Debian keeps manual pages and changelogs: at the
# highest level, without the name and time stamp in the header, so every build gives the same bytes.
# SPDX-License-Identifier: MIT
function(px_gzip target file)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${file}
        DEPENDS ${file} VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
