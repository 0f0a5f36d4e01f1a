# add_win32_program(NAME SOURCES...): a Win32 + GDI+ program built on our layer.
#
# Links the whole layer (Win32Gdiplus::Win32Gdiplus: the libraries in their link order, the
# system libraries, the start-up code that calls the program's wWinMain or WinMain, and the
# compile flags that make L"..." literals UTF-16), and copies the font alias file to
# fonts/aliases.conf beside the program, where the text engine looks for it.
function(add_win32_program name)
  if(NOT ARGN)
    message(FATAL_ERROR "add_win32_program(${name}): no source files given")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE Win32Gdiplus::Win32Gdiplus)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${name}>/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${WIN32GDIPLUS_FONT_ALIASES}"
            "$<TARGET_FILE_DIR:${name}>/fonts/aliases.conf"
    VERBATIM)
endfunction()
