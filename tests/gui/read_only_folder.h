#pragma once
// A real read-only folder for the tests: the folder loses its write permission, and a test
// run by root (whom permissions do not stop) works on files as an ordinary user meanwhile.
// The user is changed for file access only and for this thread only (setfsuid), so the
// rest of the test process is not affected; child processes started meanwhile inherit it.
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

namespace lumivia::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (geteuid() == 0) {
            setfsgid(kNobody);
            setfsuid(kNobody);
            asNobody_ = true;
        }
    }
    ~ReadOnlyFolder()
    {
        if (asNobody_) {
            setfsuid(0);
            setfsgid(0);
        }
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    QString folder_;
    bool asNobody_ = false;
};

} // namespace lumivia::test
