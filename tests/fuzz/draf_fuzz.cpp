// The draft file: fuzzed contents of drafts.json in a temporary data folder are listed, each
// draft is rebuilt as a sale with its schedule and checks, and the drafts are stored back and
// read again: a stored sale reads back as the same draft form. Finally every draft is removed.

#include "fuzz_umum.h"

#include "models/penjualan.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/local_store.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

using namespace lotwise;

QTemporaryDir *folder = nullptr;

UserSession sesi()
{
    UserSession s;
    s.company = QStringLiteral("KRS");
    s.username = QStringLiteral("budi");
    return s;
}

void kosongkanFolder()
{
    QDir d(folder->path());
    for (const QString &nama : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        d.remove(nama);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lotwise::fuzz::siapkan(false);
    folder = new QTemporaryDir();
    aturDirektoriDataUji(folder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    kosongkanFolder();
    {
        QFile f(QDir(folder->path()).filePath(QStringLiteral("drafts.json")));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    const DraftStore store(sesi());
    const QList<Draf> drafts = store.list();
    QList<PenjualanInput> inputs;
    QStringList ids;
    for (const Draf &d : drafts) {
        (void)d.gagal();
        (void)d.unit();
        (void)d.nama();
        (void)d.proyek();
        PenjualanInput p = d.toInput();
        (void)p.jadwal();
        (void)p.jadwalTitipan();
        (void)p.total();
        (void)p.sisaBayar();
        (void)p.masalah();
        inputs.append(std::move(p));
        ids.append(d.id);
    }

    QCoro::Task<int> simpan = store.simpan(inputs);
    try {
        (void)fuzz::tunggu(simpan);
    } catch (const DraftException &) {
        std::abort(); // the folder is ours: every write must succeed
    }
    QHash<QString, QByteArray> disimpan;
    for (const PenjualanInput &p : inputs)
        disimpan.insert(p.draftId, json::tulisBytes(p.toJson()));
    for (const Draf &d : store.list()) {
        LOTWISE_FUZZ_PASTI(disimpan.contains(d.id));
        LOTWISE_FUZZ_PASTI(json::tulisBytes(d.toInput().toJson()) == disimpan.value(d.id));
    }

    QCoro::Task<void> hapus = store.hapus(ids);
    fuzz::tunggu(hapus);
    LOTWISE_FUZZ_PASTI(store.list().isEmpty());
    return 0;
}
