// The update manifest and the release archive. The input is a manifest (read as the update
// check reads it: trimmed, an object, its fields, the newer-release test, the archive's file
// name) and, after the first "\n--zip--\n", the bytes of a zip archive, checked entry by entry
// and, when the check passes, unpacked into a temporary folder: nothing may land outside it.

#include "fuzz_umum.h"

#include "services/http.h"
#include "services/updater.h"
#include "utils/json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace lotwise;

QTemporaryDir *folder = nullptr;

void bacaManifest(QByteArrayView teks)
{
    const QByteArrayView isi = http::rapikan(teks);
    const std::optional<boost::json::object> o = json::uraiObjek(std::string_view(isi.data(), size_t(isi.size())));
    if (!o)
        return;
    const InfoUpdate info = InfoUpdate::dari(*o);
    (void)updater::lebihBaru({info.versi, info.build}, Updater::versiSekarang());
    (void)updater::lebihBaru(Updater::versiSekarang(), {info.versi, info.build});
    LOTWISE_FUZZ_PASTI(!updater::lebihBaru({info.versi, info.build}, {info.versi, info.build}));
    (void)updater::nomorBuild(info.versi);
    (void)updater::nomorBuild(o->if_contains("build"));
    const QString nama = updater::namaArsip(info.label());
    LOTWISE_FUZZ_PASTI(!nama.contains(u'/') && !nama.contains(u'\\') && !nama.contains(QStringLiteral("..")));
    LOTWISE_FUZZ_PASTI(nama.startsWith(QStringLiteral("lotwise-")) && nama.endsWith(QStringLiteral(".zip")));
    (void)updater::entriZipAman(info.url);
}

void periksaArsip(QByteArrayView zip)
{
    QDir(folder->path()).removeRecursively();
    QDir().mkpath(folder->path());
    const QString arsip = QDir(folder->path()).filePath(QStringLiteral("arsip.zip"));
    {
        QFile f(arsip);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(zip.data(), zip.size());
    }
    const QString bongkar = QDir(folder->path()).filePath(QStringLiteral("bongkar"));
    try {
        updater::periksaZip(arsip);
    } catch (const UpdateException &) {
        return;
    }
    try {
        const QString sumber = updater::bongkarZip(arsip, bongkar);
        LOTWISE_FUZZ_PASTI(sumber.startsWith(bongkar));
    } catch (const UpdateException &) {
    } catch (const std::runtime_error &) {
        // An entry that cannot be written as a file here (a name that is also a folder).
    }
    // Nothing beside the archive and the unpack folder.
    for (const QString &nama : QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        LOTWISE_FUZZ_PASTI(nama == u"arsip.zip" || nama == u"bongkar");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lotwise::fuzz::siapkan(false);
    folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QByteArrayView semua(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype batas = semua.indexOf(QByteArrayView("\n--zip--\n"));
    if (batas < 0) {
        bacaManifest(semua);
        return 0;
    }
    bacaManifest(semua.first(batas));
    const QString nama = QString::fromUtf8(semua.first(batas));
    (void)updater::entriZipAman(nama);
    periksaArsip(semua.sliced(batas + 9));
    return 0;
}
