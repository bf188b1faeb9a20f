#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bh {

class Engine;
class GameObject;

/// A stored object that is copied at run time: a factory that builds a fresh object
/// tree (root returned, inactive parts allowed). Content registers them.
class ObjectTemplate {
 public:
  using Factory = std::function<GameObject*(Engine&)>;
  ObjectTemplate() = default;
  ObjectTemplate(std::string name, Factory f)
      : name_(std::move(name)), factory_(std::make_shared<Factory>(std::move(f))) {}
  explicit operator bool() const { return factory_ != nullptr; }
  const std::string& name() const { return name_; }
  GameObject* build(Engine& e) const { return (*factory_)(e); }

 private:
  std::string name_;
  std::shared_ptr<Factory> factory_;
};

}  // namespace bh
