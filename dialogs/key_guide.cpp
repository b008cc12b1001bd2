#include "dialogs/key_guide.h"

#include <cstring>

#include "console/key_labels.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

struct KeyGuideSource {
  uint8_t mode;
  const char* labels[10];  // Shift-JIS
};

KeyGuideSet* Sets() {
  static KeyGuideSet* sets = [] {
    const char* e = "      ";
    const KeyGuideSource sources[kKeyGuideSets] = {
        {0x82,
         {"L:装置"_sj, "P:凍結"_sj, "U:解凍"_sj, "C:複写"_sj, "D:削除"_sj,
          "R:ﾘﾈｰﾑ"_sj, "F:検索"_sj, "T:Tree", "V:閲覧"_sj, "Q:終了"_sj}},
        {0xC1,
         {"J:確定"_sj, e, "X:解凍"_sj, "M:移動"_sj, "D:rdir", "K:mdir",
          "S:ｿｰﾄ "_sj, "H:dos ", "E:編集"_sj, "I:ｺﾒﾝﾄ"_sj}},
        {0x84,
         {"B:ｾﾚｸﾀ"_sj, "G:生成"_sj, "U:解凍"_sj, e, "D:削除"_sj, e, "F:検索"_sj,
          e, "V:閲覧"_sj, "Q:終了"_sj}},
        {0xC3,
         {"P:ﾌｧｲﾙ"_sj, e, "X:解凍"_sj, e, e, e, "S:ｿｰﾄ "_sj, "H:dos ",
          "E:編集"_sj, "I:ｺﾒﾝﾄ"_sj}},
        {0x00,
         {"L:装置"_sj, "P:凍結"_sj, "R:ﾘﾈｰﾑ"_sj, e, "D:rdir", "K:mdir", e, e,
          "W:書出"_sj, "G:読取"_sj}},
        {0x00,
         {"L:装置"_sj, e, e, e, e, "K:mdir", e, e, "W:書出"_sj, "G:読取"_sj}},
    };
    static KeyGuideSet converted[kKeyGuideSets];
    for (int s = 0; s < kKeyGuideSets; ++s) {
      converted[s].mode = sources[s].mode;
      for (int k = 0; k < 10; ++k)
        std::strncpy(converted[s].labels[k], sources[s].labels[k],
                     kKeyLabelBytes);
    }
    return converted;
  }();
  return sets;
}

}  // namespace

KeyGuideSet& KeyGuide(int set) { return Sets()[set - 1]; }

void ShowKeyGuide(int set) {
  KeyGuideSet& guide = KeyGuide(set);
  KeyLabelState = guide.mode;
  const char* labels[10];
  for (int k = 0; k < 10; ++k) labels[k] = guide.labels[k];
  ShowKeyLabels(labels, Settings.COLOR_06);
}

}  // namespace zav
