#pragma once
// Why a file could not be read or saved, shown as a line below "file error."; an output that
// would replace another file of its command; and what the command line says when a radio was
// read but its file could not be saved.
#include "lang/text.h"

namespace hb::filemsg {

inline constexpr Text NotFound{"no such file or folder", "文件或文件夹不存在"};
inline constexpr Text IsFolder{"is a folder", "是文件夹"};
inline constexpr Text NotFolder{"not a folder", "不是文件夹"};
inline constexpr Text NotRegularFile{"not a regular file", "不是普通文件"};
inline constexpr Text NoPermission{"permission denied", "没有权限"};
inline constexpr Text NoSpace{"no space left on the disk", "磁盘空间不足"};
inline constexpr Text ReadOnlyDisk{"the disk is read-only", "磁盘为只读"};
inline constexpr Text NameTooLong{"the name is too long", "名称过长"};
inline constexpr Text TooLarge{"the file is too large", "文件过大"};
inline constexpr Text SystemError{"the system reported an error", "系统报告错误"};

// An output that would replace another file of the same command; nothing is written then.
inline constexpr Text OutputIsInput{
    "\"%1\" is the same file as the input \"%2\" and would replace it; nothing was written.",
    "“%1”与输入文件“%2”是同一个文件，会将其覆盖；未写入任何内容。"};
inline constexpr Text OutputIsOutput{
    "\"%1\" is the same file as the output \"%2\"; nothing was written.",
    "“%1”与输出文件“%2”是同一个文件；未写入任何内容。"};

// hb7210ctl read -o FILE, when FILE could not be saved.
inline constexpr Text ReadNotSavedKeptIn{
    "The radio was read, but the file could not be saved. The data read is kept in:",
    "已读取对讲机数据，但文件未能保存。读取的数据保存在："};
inline constexpr Text ReadNotSavedNotKept{
    "The radio was read, but the file could not be saved, and no copy could be kept.",
    "已读取对讲机数据，但文件未能保存，也未能保留副本。"};

}  // namespace hb::filemsg
