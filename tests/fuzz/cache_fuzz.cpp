// The answer cache: a fuzzed cache file is read back as the offline answer of a read (its
// object and the rows under "data"), and a fuzzed key gives a file name that stays inside
// the data folder.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "services/kavera_api.h"
#include "services/local_store.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace lotwise;

QTemporaryDir *folder = nullptr;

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
    FuzzedDataProvider fdp(data, size);
    const std::string kunciMentah = fdp.ConsumeRandomLengthString(300);
    const QString kunci = QString::fromUtf8(kunciMentah.data(), qsizetype(kunciMentah.size()));
    const std::string isi = fdp.ConsumeRemainingBytesAsString();

    const QString nama = ApiCache::_nama(kunci);
    LOTWISE_FUZZ_PASTI(nama.startsWith(QStringLiteral("cache_")) && nama.endsWith(QStringLiteral(".json")));
    LOTWISE_FUZZ_PASTI(nama.size() <= 200);
    for (const QChar c : nama)
        LOTWISE_FUZZ_PASTI((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'.');
    LOTWISE_FUZZ_PASTI(!nama.contains(QStringLiteral("..")));
    LOTWISE_FUZZ_PASTI(ApiCache::_nama(kunci) == nama);

    // The same file for every input: a fixed key.
    const QString tetap = QStringLiteral("KRS Ctrl_11800_list/list_booking prj_id=1");
    const QString path = QDir(folder->path()).filePath(ApiCache::_nama(tetap));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(isi.data(), qint64(isi.size()));
    }
    const std::optional<EntriCache> entri = ApiCache::baca(tetap);
    LOTWISE_FUZZ_PASTI(entri.has_value());
    LOTWISE_FUZZ_PASTI(entri->teks.size() == qsizetype(isi.size()));
    std::optional<boost::json::object> o = kavera::objekJawaban(entri->teks);
    if (!o)
        return 0;
    const Baris objek = Baris::dari(std::move(*o));
    try {
        for (const Baris &baris : kavera::barisDaftar(objek, QStringLiteral("data")))
            for (const auto &kv : baris.objek()) {
                (void)baca::s(&kv.value());
                (void)baca::i(&kv.value());
                (void)baca::t(&kv.value());
            }
    } catch (const DataTidakValid &) {
    }
    return 0;
}
