// text_table.cpp: the error texts of the display and the captions the core uses.
#include "text_table.h"

std::u16string_view BuiltInText(int32_t textId) {
  switch (textId) {
    case 71: return u"除数不能为零。";
    case 72: return u"函数输入无效。";
    case 73: return u"函数结果未定义。";
    case 74: return u"错误: 无穷大正数。";
    case 75: return u"错误: 无穷大负数。";
    case 76: return u"操作已取消。";
    case 77: return u"Tesmo没有足够内存,无法继续。";
    case 83: return u"Tesmo";
    default: return {};
  }
}
