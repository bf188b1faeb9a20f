#pragma once
#include <functional>
#include <string>

namespace bh {

using LogSink = std::function<void(const std::string& line)>;

/// Writes one log line to the process's sink: stderr unless setLogSink chose another.
void writeLog(const std::string& line);
/// Sends every later log line to sink (empty: back to stderr). Tests keep the lines
/// and show them only for a test that fails.
void setLogSink(LogSink sink);

}  // namespace bh
