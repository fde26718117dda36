#pragma once
#include <QString>
#include <memory>

// A folder that one backup at a time writes in: made for it, or taken over
// from a backup that was cut short, and held (a lock on the folder, which the
// system lets go when the program ends, however it ends) until the object
// goes. A folder that a running backup holds, on this computer or another,
// is never taken.
class StagingClaim
{
public:
    enum class Making { Made, OnlyExisting };

    // Claims the folder `path`, made when it is not there (or with
    // OnlyExisting, only one that is there). Null when a running backup holds
    // it, or with OnlyExisting when there is none. Throws DbError when the
    // folder can be neither made nor opened.
    static std::unique_ptr<StagingClaim> claim(const QString &path, Making making = Making::Made);
    ~StagingClaim();
    StagingClaim(const StagingClaim &) = delete;
    StagingClaim &operator=(const StagingClaim &) = delete;

    QString path() const { return m_path; }
    // Taken over from a backup cut short, with whatever that one left in it.
    bool leftByAnother() const { return m_leftByAnother; }

private:
    StagingClaim(int descriptor, const QString &path, bool leftByAnother);

    int m_descriptor;
    QString m_path;
    bool m_leftByAnother;
};
