#pragma once
// What the program says beneath "Cannot Open Communication Port." and "Check Connection. Retry
// or Cancel?": what went wrong and what to do. Placeholders %1, %2, ... are filled in by the
// wording functions (link/doctor.h). These texts are this program's own.
#include "lang/text.h"

namespace hb::doctor {

// The port would not open.
inline constexpr Text PortMissing{
    "The device %1 does not exist: the cable is unplugged, or its adapter came back under "
    "another name.",
    "设备 %1 不存在：连接线已拔出，或其适配器以另一个名称重新出现。"};
inline constexpr Text AdapterNowAt{"The adapter remembered in the settings is now %1.",
                                   "设置中记住的适配器现在是 %1。"};
inline constexpr Text NotInGroup{
    "This user (%1) may not open %2. The device belongs to the group %3; add the user to it "
    "with this command:",
    "当前用户（%1）无权打开 %2。该设备属于用户组 %3；请用以下命令将用户加入该组："};
inline constexpr Text NewLoginNeeded{
    "The new group counts only from the next login: log out and in again.",
    "新加入的用户组在下次登录后才生效：请注销后重新登录。"};
inline constexpr Text GroupNotYetInLogin{
    "This user (%1) is in the group %2 of %3, but this login began before that: log out and in "
    "again.",
    "当前用户（%1）已属于 %3 的用户组 %2，但本次登录早于加入该组：请注销后重新登录。"};
inline constexpr Text NoAccess{
    "This user (%1) may not open %2, and its group %3 may not use it either: ask the computer's "
    "administrator for access.",
    "当前用户（%1）无权打开 %2，其用户组 %3 也无权使用它：请向计算机管理员申请权限。"};
inline constexpr Text PortBusy{"%1 is in use by another program: %2. Close it and try again.",
                               "%1 正被另一个程序使用：%2。请关闭该程序后重试。"};
// One holder of a busy port: its name and process number.
inline constexpr Text Holder{"%1 (process %2)", "%1（进程 %2）"};
inline constexpr Text UnnamedProgram{"a program", "某程序"};
inline constexpr Text SystemSays{"The system says: %1", "系统报告：%1"};

// The radio did not answer, or answered nonsense.
inline constexpr Text NoAnswer{"No byte came back from the radio on %1.",
                               "%1 上没有收到对讲机返回的任何字节。"};
inline constexpr Text StoppedAt{"The radio stopped answering at address %1.",
                                "对讲机在地址 %1 处停止应答。"};
inline constexpr Text CheckCable{
    "Check that the cable is fully plugged in at both ends, that the radio is switched on, and "
    "that it is in the right mode for programming.",
    "请检查连接线两端是否完全插好、对讲机是否已开机，以及对讲机是否处于可写频的状态。"};
inline constexpr Text NoRadioFound{"No radio answered on any serial port with any serial setting.",
                                   "在所有串口及所有串口设置下均无对讲机应答。"};
inline constexpr Text WrongBytes{
    "Bytes came back that fit no answer of the radio: %1. This points to a wrong cable, wrong "
    "serial settings, or another kind of radio on %2.",
    "收到的字节不符合对讲机的任何应答：%1。可能是连接线不对、串口设置不对，或 %2 "
    "上连接的是其他类型的"
    "对讲机。"};
// Bytes that fit no answer after blocks had come through: the line, not the setup, is at fault.
inline constexpr Text LinkBrokeDown{
    "The link to the radio broke down at address %1 after the blocks before it had come "
    "through: bytes came back that fit no answer of the radio (%2). This points to a loose "
    "cable or interference on the line.",
    "与对讲机的连接在地址 %1 处中断，此前的数据块均已正常传输：收到的字节不符合对讲机的任何应答"
    "（%2）。可能是连接线松动或线路受到干扰。"};
inline constexpr Text PartlyWritten{
    "The radio stopped answering at address %1 during the write: it now holds a partly written "
    "configuration. Writing again restores it.",
    "写入过程中对讲机在地址 %1 处停止应答：对讲机中现为部分写入的配置。重新写入即可恢复。"};
inline constexpr Text PartlyWrittenBackup{
    "What was being written is kept in %1; writing that file restores it as well.",
    "正在写入的配置已保存在 %1；写入该文件同样可以恢复。"};

// The check after a write, when it was asked for.
inline constexpr Text CheckWriteLabel{"Read the radio back after writing and compare",
                                      "写入后回读对讲机并核对"};
inline constexpr Text WriteChecked{"The radio was read back: it holds what was written.",
                                   "已回读对讲机：其中的数据与写入的一致。"};
inline constexpr Text WriteCheckFailed{
    "The radio was read back and does not hold what was written.",
    "已回读对讲机，其中的数据与写入的不一致。"};
// Above the differences, which read "field: as written -> as held".
inline constexpr Text WriteCheckSides{"As written -> as the radio holds it:",
                                      "写入的值 -> 对讲机中的值："};
inline constexpr Text WriteCheckDifference{"%1 (address %2)", "%1（地址 %2）"};
// The serial trace (--trace FILE).
inline constexpr Text TraceNotWritten{"The trace file %1 cannot be written.",
                                      "无法写入跟踪文件 %1。"};
inline constexpr Text TraceLost{
    "The trace file %1 could not be written to the end; the transfer itself is not affected.",
    "跟踪文件 %1 未能完整写入；传输本身不受影响。"};

// Automatic backups.
inline constexpr Text MenuBackups{"Backup Folder", "备份文件夹"};
inline constexpr Text BackupNotKept{
    "The backup of this transfer could not be kept; the transfer goes on.",
    "无法保存本次传输的备份；传输继续进行。"};
inline constexpr Text WriteCheckNotRead{"The radio could not be read back to check the write.",
                                        "无法回读对讲机以核对写入的数据。"};

}  // namespace hb::doctor
