#pragma once

#include <QStringView>

// The texts the installer and the uninstaller show, each once.
namespace installer::messages {

// Progress label while the run starts.
inline constexpr QStringView kInstalling = u"正在安装...";
// Progress label while the program folder is created.
inline constexpr QStringView kMainFiles = u"安装主程序文件";
// Error: the program folder cannot be created ("创建主文件夹" + " " + folder + " 失败").
inline constexpr QStringView kCreateMainFolder = u"创建主文件夹";
// Progress label and error for a sub-folder ("创建文件夹" + " " + folder [+ " 失败"]).
inline constexpr QStringView kCreateFolder = u"创建文件夹";
inline constexpr QStringView kFailed = u" 失败";
// Error: the program file cannot be written.
inline constexpr QStringView kProgramInUse = u"所要安装的程序正在运行中,请退出后再安装!";
// Error: the program folder exists but nothing can be written into it (%1: the folder).
inline constexpr QStringView kFolderNotWritable =
    u"无法写入安装文件夹 %1\r请检查该文件夹的写入权限，或选择其它文件夹。";
// Error: a file of the payload cannot be written (%1: the file).
inline constexpr QStringView kFileNotWritten =
    u"写入文件 %1 失败，安装没有完成，已写入的文件已撤销。";
// Error: the disk of the program folder is full (%1: the file that did not fit).
inline constexpr QStringView kDiskFull =
    u"磁盘空间不足，写入文件 %1 "
    u"失败，安装没有完成，已写入的文件已撤销。\r请腾出磁盘空间，或选择其它文件夹。";
// Error: the payload is damaged or missing; nothing was written.
inline constexpr QStringView kPayloadDamaged =
    u"安装包已损坏（校验和不符），没有写入任何文件。\r请重新获取安装程序。";
// Error: the installed folder to copy lacks its map or a file the map lists; nothing was written
// (%1: the folder).
inline constexpr QStringView kFolderIncomplete =
    u"程序文件夹 %1 不完整（缺少 Setup.log "
    u"或其中列出的文件），没有写入任何文件。\r请重新安装软件包。";
// Progress labels of the later steps.
inline constexpr QStringView kUninstaller = u"创建反安装程序...";
inline constexpr QStringView kDesktopLink = u"创建桌面快捷方式";
inline constexpr QStringView kProgramGroup = u"创建程序群组...";
inline constexpr QStringView kRegistry = u"写入注册信息";
// Error: a registry value or a desktop entry cannot be written; the run was undone.
inline constexpr QStringView kRegistrationFailed =
    u"写入注册信息失败，安装没有完成，已写入的文件已撤销。";
// The installation was cancelled and undone.
inline constexpr QStringView kCancelled = u"安装已取消，已写入的文件和注册信息已撤销。";
// Title and question of the cancel box of the progress window.
inline constexpr QStringView kExitTitle = u"退出安装";
inline constexpr QStringView kCancelQuestion = u"安装程序进行中,确定要退出安装吗?";
// Success.
inline constexpr QStringView kInstalled = u" 安装完毕.";

// The running-program check.
inline constexpr QStringView kRunningTitle = u"运行提示";
inline constexpr QStringView kRunningQuestion =
    u"Nuvora正在运行中，只有结束其\r运行后，才能进行软件更新。\r\r要结束正在运行的Nuvora吗?";
// The running program did not end when asked (it may wait for an answer about saving).
inline constexpr QStringView kStillRunning =
    u"Nuvora没有结束运行（可能正在询问是否保存数据）。\r请先保存数据并退出Nuvora，然后再安装。";
// Quiet copy from an installed folder: the program runs, its folder is updated at a later start.
inline constexpr QStringView kRunningCopyWaits =
    u"Nuvora正在运行中，程序文件夹没有更新；结束运行后再次启动时更新。";

// Questions about an installation already there (%1: the product caption).
inline constexpr QStringView kReinstallQuestion =
    u"%1已经安装，要再次安装吗？\r\r若选择再次安装，请注意备份原软件中的数据资料，以免丢失宝贵数据"
    u"。\r"
    u"备份方法：退出本安装程序，运行Nuvora，点击窗口顶行“文件”菜\r"
    u"单，选择“另存为”保存数据到U盘，或其它熟悉的文件夹中。\r\r"
    u"    按 [Yes] 按钮再次安装；按 [No] 结束\r";
inline constexpr QStringView kOlderVersionQuestion =
    u"您当前安装的是一个旧版本，要继续安装吗？\r\r    按 [Yes] 按钮继续安装；按 [No] 结束\r";
// Quiet mode: a newer build is installed (%1: installed build, %2: this setup's build).
inline constexpr QStringView kNewerInstalled =
    u"已经安装了更新的版本（%1），本安装程序的版本是 %2，没有安装。";

// The uninstaller.
inline constexpr QStringView kUninstallTitle = u"卸载";
// %1: the product caption.
inline constexpr QStringView kUninstallQuestion = u"确定要从您的电脑中卸载 %1 及其所有组件吗？";
// The running program did not end when the uninstaller asked it to.
inline constexpr QStringView kStillRunningUninstall =
    u"Nuvora没有结束运行（可能正在询问是否保存数据）。\r请先保存数据并退出Nuvora，然后再卸载。";
inline constexpr QStringView kUninstallFailed = u"卸载程序出错!可能是正在使用要删除的文件";
// The program folder holds no installation (%1: the folder).
inline constexpr QStringView kNothingInstalled = u"%1 中没有找到安装记录（Setup.log），无法卸载。";
// Files the user changed since the installation, kept (one path per line follows).
inline constexpr QStringView kChangedFilesKept = u"以下文件在安装后被修改过，已保留：";
// Folders still holding the user's files, kept (one path per line follows).
inline constexpr QStringView kFoldersKept = u"以下文件夹中还有您的文件，没有删除：";
// %1: the product caption.
inline constexpr QStringView kUninstalled = u"%1 已从您的电脑中卸载。";

}  // namespace installer::messages

// The wizard's texts.
namespace installer::messages {
inline constexpr QStringView kWelcome = u"欢迎使用 ";
// %1: the caption.
inline constexpr QStringView kWelcomeText = u"即将在您的电脑上安装“%1” 请点击“下一步”按钮继续。";
inline constexpr QStringView kLicenceSubheading = u"请仔细阅读下面的协议条款";
inline constexpr QStringView kAgree = u"我同意以上条款";
inline constexpr QStringView kDisagree = u"我不同意以上条款";
inline constexpr QStringView kChooseFolder = u"请选择安装路径及文件夹，然后点击“下一步”";
inline constexpr QStringView kBrowse = u"浏览";
inline constexpr QStringView kBrowseTitle = u"选择安装路径";
inline constexpr QStringView kDiskSpace = u"磁盘空间(双击鼠标选择)";
inline constexpr QStringView kDiskHint = u"双击鼠标选择磁盘名称（卷标）";
inline constexpr QStringView kFolderHeading = u"选择安装文件夹";
inline constexpr QStringView kCreateLink = u"创建桌面快捷方式";
inline constexpr QStringView kReady = u"安装程序已经准备好在您的计算机上安装";
inline constexpr QStringView kConfirmHeading = u"安装确认";
inline constexpr QStringView kConfirmSubheading = u"点击“下一步”开始安装";
inline constexpr QStringView kInstalledIn = u" 已经成功安装在您的电脑中";
inline constexpr QStringView kFinishText = u"请点击“完毕”按钮退出安装程序。";
inline constexpr QStringView kRun = u"运行软件";
inline constexpr QStringView kBack = u"< 返回";
inline constexpr QStringView kNext = u"下一步 >";
inline constexpr QStringView kNextPlain = u"下一步";
inline constexpr QStringView kExit = u"退出";
inline constexpr QStringView kFinish = u"完毕";
inline constexpr QStringView kExitQuestion = u"确定要退出安装程序吗?";
inline constexpr QStringView kProgressCaption = u"安装";
inline constexpr QStringView kCancel = u"取消";
}  // namespace installer::messages
