#include "services/penerima_kabar.h"

#include "services/alarm_tim.h"
#include "services/chat.h"
#include "services/kabar.h"
#include "services/pengaturan_peran.h"
#include "services/tindak_lanjut.h"

namespace lotwise {

void pasangPenerimaKabar()
{
    PenerimaKabar p;
    // "keadaan": the role settings reload when the server's change stamp differs from ours.
    p.stempelPeranAktif = []() -> QString { return PengaturanPeranStore::aktif.value().diubah; };
    p.tungguMuatPeran = []() -> QCoro::Task<void> { return PengaturanPeranStore::tungguMuat(); };
    p.muatPeran = [](UserSession s) -> QCoro::Task<void> { return PengaturanPeranStore::muat(std::move(s)); };
    // "tim": a colleague's follow-up note; every accepted connection refreshes the notes.
    p.tim = [](UserSession s, boost::json::object o) -> QCoro::Task<void> {
        return TindakLanjutStore::terima(std::move(s), std::move(o));
    };
    p.segarkanCatatan = [](UserSession s) -> QCoro::Task<void> { return TindakLanjutStore::segarkan(std::move(s)); };
    // "alarm": the team-alarm state changed on the server; the client refreshes (one refresh in
    // flight at most) and then raises its counter.
    p.alarm = [](const UserSession &s) {
        QCoro::Task<void> t = AlarmTim::terimaKabar(s);
        Q_UNUSED(t);
    };
    // "chat", "hadir" and the summary of every connection go to the chat; the receivers inside
    // the read loop keep their failures to themselves, so a bad event never ends the stream.
    p.chatTerima = [](const boost::json::object &o) {
        try {
            ChatStore::terima(o);
        } catch (...) {
        }
    };
    p.chatHadir = [](const boost::json::object &o) {
        try {
            ChatStore::hadir(o);
        } catch (...) {
        }
    };
    p.chatMuatRingkas = [](UserSession s) -> QCoro::Task<void> { return ChatStore::muatRingkas(std::move(s)); };
    Kabar::aturPenerima(std::move(p));
    // Presence is known only while our own stream is up.
    static const QPropertyNotifier putus = Kabar::tersambung.addNotifier([] {
        if (!Kabar::tersambung.value())
            ChatStore::sambunganPutus();
    });
}

} // namespace lotwise
