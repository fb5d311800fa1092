# The platform core's source list, shared with the fuzz build: every file directly in platform/.
# SPDX-License-Identifier: MIT
file(GLOB PXPLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
