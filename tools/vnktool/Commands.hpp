/*
 * Declares the command handlers, which share one signature: a span of words, a stream for results
 * and a stream for errors, with the exit status as the return value. The words are views, so the
 * text behind them must outlive the call.
 */
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace varnok::vnktool {

// Each command gets the words after its command word and returns the exit
// status.
int RunList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunExtract(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunPack(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunScript(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunBuild(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunPicture(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunAnim(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunWady(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunSave(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
// Returns 1 for a path that is not a folder and also for a folder with findings, so the status
// alone does not tell the two apart.
int RunLint(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace varnok::vnktool
