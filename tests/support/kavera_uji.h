#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "sesi_contoh.h"
#include "test_server.h"
#include "uji.h"

namespace lotwise::uji {

// The message of the ApiException a task ends with, "<berhasil>" when it succeeds.
template <typename T> QString pesan(QCoro::Task<T> &&task)
{
    try {
        tunggu(std::move(task));
        return QStringLiteral("<berhasil>");
    } catch (const ApiException &e) {
        return e.message;
    }
}

// Kavera and the companion server on loopback for one test: a fresh server that takes the
// activity entries of KRS, a private data folder, the addresses pointed at the server (the web
// origin "http://kavera.test") and no offline mark. The addresses are restored when it goes.
class KaveraUji {
public:
    KaveraUji();
    ~KaveraUji();
    KaveraUji(const KaveraUji &) = delete;
    KaveraUji &operator=(const KaveraUji &) = delete;

    ServerUji server;
    FolderDataUji folder;

    // The requests to this path so far, in arrival order.
    QList<PermintaanTercatat> ke(const QByteArray &path) const;
    // The last request to this path (empty when none).
    PermintaanTercatat terakhirKe(const QByteArray &path) const;
    // "aksi|detail" of the k-th activity entry sent ("aksi|detail|proyek" with the project, "-"
    // for none), "<tidak ada>" when there is no such entry.
    QString entriLog(int k, bool denganProyek = false) const;
};

} // namespace lotwise::uji
