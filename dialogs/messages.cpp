#include "dialogs/messages.h"

#include <cstring>
#include <string>

#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "platform/msdos/system.h"
#include "platform/sjis.h"

namespace zav {

int LastMessage = 0;
const char* MessageObject = "";

namespace {

const MessageEntry kTable[kMessages] = {
    {0xE1, "  また、あなたに　逢 え る よ ネ  "_sj},
    {0x45, " この書庫形式は、未ｻﾎﾟｰﾄです｡(^^; "_sj},
    {0x47, " 書庫が見つかりません｡ "_sj},
    {0x41, "ドライブの準備がまだみたいだネ！？"_sj},
    {0x41, "作業ﾌｧｲﾙが作成できないの(;_;)"_sj},
    {0x45, " 処理は、失敗しました｡ "_sj},
    {0x00, nullptr},
    {0x45, " 作業用メモリが足りないヨ｡ "_sj},
    {0x00, nullptr},
    {0xC7, " ＊  ファイル名の整理中  ＊    ちょっと待ってネ｡ "_sj},
    {0xE1, "どの ファイル を処理しますか？"_sj},
    {0xE1, "どの ディレクトリ にしますか？"_sj},
    {0x00, nullptr},
    {0xA5, " 凍 結"_sj},
    {0xC5, " 複 写"_sj},
    {0x65, " 削 除"_sj},
    {0xC5, " 解 凍"_sj},
    {0xE5, " 生 成"_sj},
    {0xE5, " 移 動"_sj},
    {0x00, nullptr},
    {0x41, "書庫が既に存在するか、書庫名が不適当です｡"_sj},
    {0x43, "書庫内ファイルが全て削除されました｡"_sj},
    {0x41, "検索該当ファイルを全て削除しました｡　全検索に変更します｡"_sj},
    {0x41, "書庫内に該当するファイルがありません｡"_sj},
    {0x00, nullptr},
    {0x41, " ﾃﾞｨﾚｸﾄﾘが深すぎて、ＤＯＳのﾊﾟｽにならないの(;_;) "_sj},
};

const char* const kFaceTexts[kFaces] = {
    "(*_*)",
    "(^_^;",
    "(^_^)",
    "(^_^)／"_sj,
    "(^_^)／~~~"_sj,
    "＼(^_^)／"_sj,
    "ｖ（＾_＾）ｖ"_sj,
};

constexpr int kFirstOperation = 13;
constexpr int kLastOperation = 18;
constexpr int kObjectGap = 5;  // blank columns before the message object
constexpr int kRowEnd = 78;     // the frame's edge: row 3 ends before it

// The message object as it fits in `room` cells: whole, or cut without
// splitting a double-byte character and ended with "..." (a long host
// name of a member would otherwise run past the frame onto row 4).
std::string FittedObject(const char* object, size_t room) {
  size_t length = std::strlen(object);
  if (length <= room) return object;
  std::string cut(object, FitWithoutSplitting(object, length, room - 3));
  return cut + "...";
}

}  // namespace

const MessageEntry& MessageTable(int n) { return kTable[n]; }

const char* Face(int index) { return kFaceTexts[index]; }

void ShowMessage(int n) {
  if (n < 0 || n >= kMessages) return;
  LastMessage = n;
  MoveTextCursor(2, 3, 0xE1);
  PutField("", 76);
  const MessageEntry& entry = kTable[n];
  if (entry.text == nullptr) return;
  MoveTextCursor(5, 3, entry.attribute);
  PutText(entry.text);
  if (n == 0) {
    dos::Time now = dos::GetTime();
    PutText(Face((now.minute * 256 + now.second) % kFaces));
  } else if (n >= kFirstOperation && n <= kLastOperation) {
    PutText(" 処 理 "_sj);
    TextCursor.column += kObjectGap;
    TextCursor.attribute = 0xE1;
    const char* tail = " が対象で～～す｡"_sj;
    size_t room = kRowEnd - TextCursor.column - std::strlen(tail);
    PutText(FittedObject(MessageObject, room).c_str());
    PutText(tail);
  }
}

}  // namespace zav
