# The release date, given as "22 December 2026", in the forms that AppStream, the manual page and
# the Debian changelog write it.
# SPDX-License-Identifier: MIT
set(MONTHS January February March April May June July August September October November December)
string(REGEX MATCH "^([0-9]+) ([A-Za-z]+) ([0-9][0-9][0-9][0-9])$" DATE_PARTS "${PXCLOCK_RELEASE_DATE}")
list(FIND MONTHS "${CMAKE_MATCH_2}" RELEASE_MONTH_INDEX)
if(NOT DATE_PARTS OR RELEASE_MONTH_INDEX EQUAL -1 OR CMAKE_MATCH_1 LESS 1 OR CMAKE_MATCH_1 GREATER 31)
    message(FATAL_ERROR "PXCLOCK_RELEASE_DATE \"${PXCLOCK_RELEASE_DATE}\" is not like \"22 December 2026\"")
endif()
set(RELEASE_YEAR ${CMAKE_MATCH_3})
math(EXPR RELEASE_MONTH "${RELEASE_MONTH_INDEX} + 1")
math(EXPR RELEASE_DAY "${CMAKE_MATCH_1}")
string(SUBSTRING "${CMAKE_MATCH_2}" 0 3 RELEASE_MONTH_NAME)

# The day of the week by Sakamoto's rule, 0 for Sunday.
set(MONTH_OFFSETS 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET MONTH_OFFSETS ${RELEASE_MONTH_INDEX} offset)
set(year ${RELEASE_YEAR})
if(RELEASE_MONTH LESS 3)
    math(EXPR year "${year} - 1")
endif()
math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${RELEASE_DAY}) % 7")
set(WEEKDAYS Sun Mon Tue Wed Thu Fri Sat)
list(GET WEEKDAYS ${weekday} RELEASE_WEEKDAY)

foreach(part RELEASE_MONTH RELEASE_DAY)
    if(${part} LESS 10)
        set(${part} "0${${part}}")
    endif()
endforeach()
# 2026-12-22
set(PXCLOCK_RELEASE_ISO_DATE "${RELEASE_YEAR}-${RELEASE_MONTH}-${RELEASE_DAY}")
# Tue, 22 Dec 2026 00:00:00 +0000
set(PXCLOCK_RELEASE_RFC_DATE "${RELEASE_WEEKDAY}, ${RELEASE_DAY} ${RELEASE_MONTH_NAME} ${RELEASE_YEAR} 00:00:00 +0000")
