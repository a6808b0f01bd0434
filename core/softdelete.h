#pragma once
// Items and contacts are deleted softly; entering a deleted code again offers to revive it.
#include <QString>
#include <QStringView>
#include <functional>

// A deleted row keeps its place and holds status '*'. The rows still in use are those these
// conditions keep, one per table, written into a statement as they are ("status<>'*'") or with
// the statement's name for the table (Live::Goods(u"g") gives "g.status<>'*'").
namespace Live {
QString Goods(QStringView table = {}); // goods, and its list kuvo_goodslist
QString Contacts(QStringView table = {});
QString StockChanges(QStringView table = {}); // itemaddstock
QString Sales(QStringView table = {});        // transact_hdr
QString SaleLines(QStringView table = {});    // transact_item
} // namespace Live

// Asks whether to reactivate, runs the reactivation as one write and announces it once stored.
// True when the record is active again.
bool OfferRevive(const std::function<void()> &revive);
