#include "platform/msdos/scripted_children.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/msdos/child_launcher.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace dos::testing {

class ScriptedLauncher : public ChildLauncher {
 public:
  explicit ScriptedLauncher(ScriptedChildren* script) : script_(script) {}

  bool FindProgram(const std::string& name, std::string* host_path) override {
    if (script_->missing_.count(name) != 0) return false;
    *host_path = name;
    return true;
  }

  int Run(const ChildStart& start) override {
    StartedChild child{start.argv, start.cwd, start.output_discarded, {}};
    for (size_t i = 1; i < start.argv.size(); ++i)
      if (start.argv[i].size() > 1 && start.argv[i][0] == '@')
        child.response_files.push_back(Contents(start.argv[i].substr(1)));
    script_->started_.push_back(child);
    if (script_->answers_.empty()) return 0;
    ScriptedChildren::Effect answer = script_->answers_.front();
    script_->answers_.pop_front();
    return answer(child);
  }

 private:
  static std::string Contents(const std::string& path) {
    std::string host = path;
    if (path[0] != '/') HostPath(sjis::FromUtf8(path).c_str(), &host);
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScriptedChildren* script_;
};

ScriptedChildren::ScriptedChildren() {
  UseChildLauncher(std::make_unique<ScriptedLauncher>(this));
}

ScriptedChildren::~ScriptedChildren() { UseChildLauncher(nullptr); }

void ScriptedChildren::Answer(int status) {
  answers_.push_back([status](const StartedChild&) { return status; });
}

void ScriptedChildren::Answer(Effect effect) {
  answers_.push_back(std::move(effect));
}

}  // namespace dos::testing
