#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "models/baris.h"

namespace lotwise {

// The members of each project's team (Kavera's project users): project id to the employee ids
// of its members. Projects keep the order of their first row, each project's members the order
// of their first row; a member listed twice for a project is held once.
class TimProyek {
public:
    // From the rows of Ctrl_210_proyek/proyek_get_team: the project is the text of prj_id, the
    // member the text of kry_id (numbers and texts alike, not trimmed); a row without either is
    // skipped. Never fails.
    static TimProyek dariBaris(const QList<Baris> &rows);

    // Adds the member to the project's team; nothing when either id is "" or the member is
    // already in it.
    void tambah(const QString &proyekId, const QString &karyawanId);

    // The projects with a team, in the order of their first row.
    const QStringList &proyek() const { return _urut; }
    // The project's members in the order of their first row; empty for a project without a team.
    QStringList anggota(const QString &proyekId) const;
    // True when the employee is a member of the project's team.
    bool anggotaDari(const QString &proyekId, const QString &karyawanId) const;
    bool adaTim(const QString &proyekId) const { return _tim.contains(proyekId); }
    bool isEmpty() const { return _urut.isEmpty(); }

    bool operator==(const TimProyek &lain) const;

private:
    struct Anggota {
        QStringList urut;
        QSet<QString> ada;
    };
    QStringList _urut;
    QHash<QString, Anggota> _tim;
};

} // namespace lotwise
