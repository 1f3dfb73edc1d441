#include "app/daftar_halaman.h"

#include "screens/alarm/pengaturan_alarm_screen.h"
#include "screens/alarm/reminder_wa_screen.h"
#include "screens/bayar/pembayaran_screen.h"
#include "screens/booking/booking_list_screen.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "screens/chat/notif_chat.h"
#include "screens/chat/panel_chat.h"
#include "screens/format_kwt_screen.h"
#include "screens/home_screen.h"
#include "screens/isi_tugas.h"
#include "screens/kontrak/kontrak_screen.h"
#include "screens/kpr/proses_kpr_screen.h"
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"
#include "screens/laporan/laporan_mikro_screen.h"
#include "screens/laporan/laporan_tim_screen.h"
#include "screens/laporan/log_aktivitas_screen.h"
#include "screens/laporan/rekap_harian_screen.h"
#include "screens/laporan/rekap_penjualan_screen.h"
#include "screens/legal/legalitas_screen.h"
#include "screens/master/data_master_screen.h"
#include "screens/master_data_hub_screen.h"
#include "screens/pembatalan/pembatalan_screen.h"
#include "screens/penjualan/draft_screen.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "screens/penjualan/penjualan_prompt.h"
#include "screens/peran/atur_peran_screen.h"
#include "screens/teknik/teknik_screen.h"
#include "screens/titipan/titipan_screen.h"
#include "screens/unit/ketersediaan_unit_screen.h"
#include "shell/shell.h"
#include "widgets/panduan.h"

namespace lotwise {

void daftarkanHalaman()
{
    // The forms today's task items open when filled at once.
    pasangAksiIsiTugas();
    // The page guide: the help button opens the top page's tour; a page shows its tour by
    // itself the first time a user opens it.
    if (!RegistriHal::panduan().mulai)
        RegistriHal::aturPanduan({
            [](QWidget *bingkai, const QString &id) { Panduan::mulai(bingkai, id); },
            [](QWidget *bingkai, const QString &id, const UserSession &session) {
                Panduan::otomatis(bingkai, id, session);
            },
        });
    if (!RegistriHal::ada(Hal::beranda))
        RegistriHal::daftarkan(Hal::beranda, [](const KonteksHal &k) -> QWidget * {
            return new KontenShell(Hal::beranda, new HomeScreen(k.session));
        });
    if (!RegistriHal::ada(Hal::penjualan)) {
        RegistriHal::daftarkan(Hal::penjualan, [](const KonteksHal &k) -> QWidget * {
            PenjualanFormScreen::Argumen arg;
            arg.session = k.session;
            arg.jumlah = 1;
            arg.proyekId = k.proyek;
            return PenjualanFormScreen::halaman(std::move(arg));
        });
        RegistriHal::aturInputPenjualan([](QWidget *asal, KonteksHal k) -> QCoro::Task<QWidget *> {
            QCoro::Task<std::optional<int>> t = penjualan::tanyaPenjualanHariIni(asal, k.session);
            const std::optional<int> n = co_await std::move(t);
            if (!n)
                co_return nullptr;
            if (*n == 0) {
                // The draft list opens the chosen drafts in the sales form above itself.
                const UserSession sesi = k.session;
                co_return DraftScreen::halaman(sesi, [sesi](QList<Draf> draf, bool kirim) {
                    ShellHost *s = ShellHost::sekarang();
                    if (!s)
                        return;
                    PenjualanFormScreen::Argumen arg;
                    arg.session = sesi;
                    arg.draf = std::move(draf);
                    arg.kirim = kirim;
                    s->dorong(PenjualanFormScreen::halaman(std::move(arg)));
                });
            }
            PenjualanFormScreen::Argumen arg;
            arg.session = k.session;
            arg.jumlah = *n;
            arg.proyekId = k.proyek;
            co_return PenjualanFormScreen::halaman(std::move(arg));
        });
    }
    if (!RegistriHal::ubahPenjualan())
        RegistriHal::aturUbahPenjualan([](const UserSession &session, PenjualanInput ubah,
                                          std::shared_ptr<KaveraApi> api, QObject *penerima,
                                          std::function<void(bool)> ditutup) -> KontenShell * {
            PenjualanFormScreen::Argumen arg;
            arg.session = session;
            arg.ubah = std::move(ubah);
            KontenShell *halaman = PenjualanFormScreen::halaman(std::move(arg), std::move(api));
            if (auto *layar = qobject_cast<PenjualanFormScreen *>(halaman->isi()))
                QObject::connect(layar, &PenjualanFormScreen::ditutup, penerima,
                                 [ditutup = std::move(ditutup)](bool disimpan) { ditutup(disimpan); });
            return halaman;
        });
    // The team chat: the panel over the shell's pages, and sharing a record from its page (the
    // panel opens at the room list with the record waiting to be shared).
    if (!RegistriHal::panelChat())
        RegistriHal::aturPanelChat(&PanelChat::buat);
    if (!RegistriHal::chat())
        RegistriHal::aturChat([](QWidget *, const LampiranChat &lampiran) {
            ChatStore::ruangTerbuka = std::nullopt;
            ChatStore::buka(lampiran);
        });
    if (!RegistriHal::ada(Hal::booking))
        RegistriHal::daftarkan(Hal::booking, [](const KonteksHal &k) -> QWidget * {
            return BookingListScreen::halaman(k.session, k.proyek, k.rekaman);
        });
    if (!RegistriHal::ada(Hal::kontrak))
        RegistriHal::daftarkan(
            Hal::kontrak, [](const KonteksHal &k) -> QWidget * { return KontrakScreen::halaman(k.session, k.proyek); });
    if (!RegistriHal::ada(Hal::bayar))
        RegistriHal::daftarkan(Hal::bayar, [](const KonteksHal &k) -> QWidget * {
            return PembayaranScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::kwitansiLain))
        RegistriHal::daftarkan(Hal::kwitansiLain, [](const KonteksHal &k) -> QWidget * {
            return KwitansiLainScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::titipan))
        RegistriHal::daftarkan(
            Hal::titipan, [](const KonteksHal &k) -> QWidget * { return TitipanScreen::halaman(k.session, k.proyek); });
    if (!RegistriHal::ada(Hal::bookingFee))
        RegistriHal::daftarkan(Hal::bookingFee, [](const KonteksHal &k) -> QWidget * {
            return PenerimaanBfScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::mikro))
        RegistriHal::daftarkan(Hal::mikro, [](const KonteksHal &k) -> QWidget * {
            return LaporanMikroScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::rekapHarian))
        RegistriHal::daftarkan(Hal::rekapHarian, [](const KonteksHal &k) -> QWidget * {
            return RekapHarianScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::rekap))
        RegistriHal::daftarkan(Hal::rekap, [](const KonteksHal &k) -> QWidget * {
            return RekapPenjualanScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::pembatalan))
        RegistriHal::daftarkan(Hal::pembatalan, [](const KonteksHal &k) -> QWidget * {
            return PembatalanScreen::halaman(k.session, k.proyek);
        });
    if (!RegistriHal::ada(Hal::kpr))
        RegistriHal::daftarkan(
            Hal::kpr, [](const KonteksHal &k) -> QWidget * { return ProsesKprScreen::halaman(k.session, k.proyek); });
    if (!RegistriHal::ada(Hal::formatKwt))
        RegistriHal::daftarkan(Hal::formatKwt,
                               [](const KonteksHal &k) -> QWidget * { return FormatKwtScreen::halaman(k.session); });
    // The master-data hub, now that a master page exists: the menus show it in place of the
    // master pages, and it lists those that are built.
    if (!RegistriHal::ada(Hal::masterData))
        RegistriHal::daftarkan(Hal::masterData, [](const KonteksHal &k) -> QWidget * {
            return new KontenShell(Hal::masterData, new MasterDataHubScreen(k.session));
        });
    if (!RegistriHal::ada(Hal::legal))
        RegistriHal::daftarkan(
            Hal::legal, [](const KonteksHal &k) -> QWidget * { return LegalitasScreen::halaman(k.session, k.proyek); });
    if (!RegistriHal::ada(Hal::teknik))
        RegistriHal::daftarkan(
            Hal::teknik, [](const KonteksHal &k) -> QWidget * { return TeknikScreen::halaman(k.session, k.proyek); });
    // The activity log: a session page, offered by the account menu to the IT job title only.
    if (!RegistriHal::ada(Hal::log))
        RegistriHal::daftarkan(Hal::log,
                               [](const KonteksHal &k) -> QWidget * { return LogAktivitasScreen::halaman(k.session); });
    // The day's reminder text for each project's WhatsApp group: a session page for IT users.
    if (!RegistriHal::ada(Hal::reminderWa))
        RegistriHal::daftarkan(Hal::reminderWa,
                               [](const KonteksHal &k) -> QWidget * { return ReminderWaScreen::halaman(k.session); });
    // The team-alarm settings: a session page, offered by the shell to the IT job title only.
    if (!RegistriHal::ada(Hal::alarm))
        RegistriHal::daftarkan(
            Hal::alarm, [](const KonteksHal &k) -> QWidget * { return PengaturanAlarmScreen::halaman(k.session); });
    // The role settings: a session page, offered to the IT job title only (others who open it
    // read that it is for IT), with a leave guard over its unsaved edits.
    if (!RegistriHal::ada(Hal::atur))
        RegistriHal::daftarkan(Hal::atur,
                               [](const KonteksHal &k) -> QWidget * { return AturPeranScreen::halaman(k.session); });
    // The staff follow-up report: a session page, opened with the home's project.
    if (!RegistriHal::ada(Hal::laporan))
        RegistriHal::daftarkan(Hal::laporan, [](const KonteksHal &k) -> QWidget * {
            return LaporanTimScreen::halaman(k.session, k.proyek);
        });
    // Unit availability: a master page, opened with the home's project.
    if (!RegistriHal::ada(Hal::unit))
        RegistriHal::daftarkan(Hal::unit, [](const KonteksHal &k) -> QWidget * {
            return KetersediaanUnitScreen::halaman(k.session, k.proyek);
        });
    // The table-driven master pages: one screen, opened with the home's project.
    for (Hal h :
         {Hal::tipeUnit, Hal::kategori, Hal::pajak, Hal::akun, Hal::subAkun, Hal::cashflow, Hal::rab, Hal::pekerjaan,
          Hal::proyek, Hal::pejabat, Hal::marketing, Hal::supplier, Hal::konsumen, Hal::karyawan, Hal::jabatan})
        if (!RegistriHal::ada(h) && spekMaster(h))
            RegistriHal::daftarkan(
                h, [h](const KonteksHal &k) -> QWidget * { return DataMasterScreen::halaman(k.session, h, k.proyek); });
    // The chat's pop-up notice over every shell's pages.
    if (!RegistriHal::notifChat())
        RegistriHal::aturNotifChat([](QWidget *shell) -> QWidget * { return new NotifChat(shell); });
}

} // namespace lotwise
