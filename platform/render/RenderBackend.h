#pragma once
#include <functional>
#include <string>

namespace bh {

class DrawList;
class Image;

/// Where a frame's draw list goes: an SDL window or surface, or nowhere (null).
class RenderBackend {
 public:
  using LogFn = std::function<void(const std::string&)>;
  virtual ~RenderBackend() = default;
  /// Uploads the image once; returns an id for draw items.
  virtual int createTexture(const Image& image) = 0;
  /// Draws the list and shows it (window) or keeps it (surface).
  virtual void draw(const DrawList& list) = 0;
  /// Writes the last drawn frame as PNG; false with a "render:" line in error otherwise.
  virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
  /// Where run-time problems are reported (defaults to stderr).
  void setLog(LogFn log) { log_ = std::move(log); }

 protected:
  void log(const std::string& line) const;

 private:
  LogFn log_;
};

}  // namespace bh
