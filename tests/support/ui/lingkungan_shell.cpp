/*
 * Gives shell tests a scripted server and a fresh state for each case. pasang() points the
 * program's addresses at that server, siapkan() clears what the previous case left in the
 * process-wide stores, and bereskan() runs after the windows are closed.
 */
#include "lingkungan_shell.h"

#include <QTest>

#include "services/alamat.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "services/preferensi.h"

namespace lotwise::uji {

QWidget *halamanPalsu(const KonteksHal &k)
{
    auto *isi = new QWidget;
    isi->setObjectName(QStringLiteral("isi.") + hal::kunci(k.hal));
    auto *bingkai = new KontenShell(k.hal, isi);
    bingkai->setProperty("proyek", k.proyek.value_or(QStringLiteral("<none>")));
    return bingkai;
}

void LingkunganShell::pasang()
{
    alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), QStringLiteral("http://kavera.test"),
                         server.alamat());
}

void LingkunganShell::siapkan()
{
    // Named after the test function and its data row, so no two cases read each other's
    // preferences.
    aturPreferensiUji(
        _dir.filePath(QStringLiteral("pref-%1-%2.ini").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
    // The folder of the case before goes first: its destructor points the store back at the default.
    _data.reset();
    _data = std::make_unique<FolderDataUji>();
    server.bersihkan();
    InfoAkun::bersihkan();
    PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
    RegistriHal::kosongkan();
}

void LingkunganShell::bereskan()
{
    // Goes before the data folder is dropped, so closing windows do not outlive it.
    tenang();
    _data.reset();
}

void LingkunganShell::jabatan(const QString &judul, int tundaMs)
{
    // judul is put into the JSON as it stands, so it must hold no quote or backslash.
    const QByteArray body = QByteArrayLiteral(R"({"status":true,"data":{"kry_id":"17","jab_nm":")") + judul.toUtf8() +
                            QByteArrayLiteral(R"("}})");
    server.jawab("/api/Karyawan/get", JawabanUji::json(body).ditunda(tundaMs));
}

} // namespace lotwise::uji
