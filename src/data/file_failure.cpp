/*
 * Turns a system error code into a FileFailure that keeps the code beside one of a few named
 * problems, and turns such a failure into a line for the user. failureOf compares the code against
 * portable error conditions, so a code of the system's own category still matches through its
 * category's equivalence. describeFailure picks the language's text for the problem and appends
 * the system's message only for problems that have no text of their own.
 */
#include "data/file_failure.h"

#include <cerrno>

#include "lang/file_texts.h"

namespace hb {

FileFailure failureOf(std::error_code cause) {
    const auto is = [&](std::errc e) { return cause == std::make_error_condition(e); };
    // Anything not matched below, an empty code included, stays Other; failureOf never yields
    // NotFolder or NotRegularFile.
    FileProblem problem = FileProblem::Other;
    if (is(std::errc::no_such_file_or_directory) || is(std::errc::not_a_directory))
        problem = FileProblem::NotFound;
    else if (is(std::errc::is_a_directory))
        problem = FileProblem::IsFolder;
    else if (is(std::errc::permission_denied) || is(std::errc::operation_not_permitted))
        problem = FileProblem::NoPermission;
    else if (is(std::errc::no_space_on_device))
        problem = FileProblem::NoSpace;
#ifdef EDQUOT
    else if (cause == std::error_condition(EDQUOT, std::generic_category()))
        problem = FileProblem::NoSpace;  // the user's quota of the disk is used up
#endif
    else if (is(std::errc::file_too_large))
        problem = FileProblem::TooLarge;
    else if (is(std::errc::read_only_file_system))
        problem = FileProblem::ReadOnlyDisk;
    else if (is(std::errc::filename_too_long))
        problem = FileProblem::NameTooLong;
    return {problem, cause};
}

namespace {

Text textOf(FileProblem problem) {
    switch (problem) {
        case FileProblem::NotFound:
            return filemsg::NotFound;
        case FileProblem::IsFolder:
            return filemsg::IsFolder;
        case FileProblem::NotFolder:
            return filemsg::NotFolder;
        case FileProblem::NotRegularFile:
            return filemsg::NotRegularFile;
        case FileProblem::NoPermission:
            return filemsg::NoPermission;
        case FileProblem::NoSpace:
            return filemsg::NoSpace;
        case FileProblem::ReadOnlyDisk:
            return filemsg::ReadOnlyDisk;
        case FileProblem::NameTooLong:
            return filemsg::NameTooLong;
        case FileProblem::TooLarge:
            return filemsg::TooLarge;
        case FileProblem::Other:
            break;
    }
    // Other, and any value outside the listed cases, ends here.
    return filemsg::SystemError;
}

}  // namespace

std::string describeFailure(const FileFailure& failure, const std::string& path, Lang lang) {
    std::string out = path + ": " + textOf(failure.problem).str(lang);
    // An empty cause adds nothing, so a refusal with no system error shows only the generic text.
    if (failure.problem == FileProblem::Other && failure.cause)
        out += " (" + failure.cause.message() + ")";
    return out;
}

}  // namespace hb
