/*
 * Passes log lines to one process-wide sink, created on first use, or to stderr while it is empty.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace bh {

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void writeLog(const std::string& line) {
  if (sink()) sink()(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(LogSink s) { sink() = std::move(s); }

}  // namespace bh
