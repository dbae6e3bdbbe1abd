# controls_topic.cmake: writes the help topic controls.htm from the context-help texts of the
# string table (ids 1000 + context id: "name\ntext", then "\n键盘：key" where the control has
# a key), so that the popups and the help file say the same things from one source.
#   cmake -DRC_FILE=<tesmo.rc> -DOUTPUT=<controls.htm> -P controls_topic.cmake
file(READ "${RC_FILE}" script ENCODING UTF-8)
# CMake lists split at semicolons, and a text may hold one ("键盘：;"): hide them first.
string(REPLACE ";" "@SEMICOLON@" script "${script}")
string(REPLACE "\n" ";" lines "${script}")

set(rows "")
foreach(line IN LISTS lines)
  # Context 0 (text 1000) is the text for controls without a topic: not a row of its own.
  if(line MATCHES "^    (1[0-9][0-9][0-9]), \"([^\\]*)\\\\n(.*)\"$" AND NOT CMAKE_MATCH_1 STREQUAL "1000")
    set(name "${CMAKE_MATCH_2}")
    set(text "${CMAKE_MATCH_3}")
    set(key "")
    if(text MATCHES "^(.*)\\\\n键盘：(.*)$")
      set(text "${CMAKE_MATCH_1}")
      set(key "${CMAKE_MATCH_2}")
    endif()
    foreach(part name text key)
      string(REPLACE "\"\"" "\"" ${part} "${${part}}")
      string(REPLACE "&" "&amp;" ${part} "${${part}}")
      string(REPLACE "<" "&lt;" ${part} "${${part}}")
      string(REPLACE ">" "&gt;" ${part} "${${part}}")
      string(REPLACE "@SEMICOLON@" ";" ${part} "${${part}}")
    endforeach()
    string(APPEND rows "<tr><td class=\"key\">${name}</td><td>${key}</td><td>${text}</td></tr>\n")
  endif()
endforeach()
if(rows STREQUAL "")
  message(FATAL_ERROR "no context-help texts found in ${RC_FILE}")
endif()

file(WRITE "${OUTPUT}" "<!DOCTYPE html>
<html lang=\"zh-CN\">
<head>
<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">
<title>按键和控件一览</title>
<link rel=\"stylesheet\" href=\"help.css\">
</head>
<body>
<h1>按键和控件一览</h1>
<p>在按键或控件上单击右键并选择“这是什么?”，或在统计框中按 F1，可以看到下面同样的说明。</p>
<table>
<tr><th>按键或控件</th><th>键盘</th><th>作用</th></tr>
${rows}</table>
<p class=\"nav\"><a href=\"default.htm\">Tesmo 帮助</a></p>
</body>
</html>
")
