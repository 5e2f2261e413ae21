/*
 * Builds the bag's window from two sources, the bag's item counts and a saved list of which item
 * sits in which slot, and makes them agree. SetUpWindow drives a build: old objects go, slots are
 * spawned, the list is loaded and padded, cards are placed and the result is saved. Entry i of
 * itemInSlots_ stands for inventorySlots[i] throughout. Between builds, slot events carry a drag
 * to the bag and to the list separately. The bag decides what is owned; the list only decides
 * where it is shown.
 */
#include "game/ui/InventoryPanelScript.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/Tweens.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/EnumTraits.h"
#include "game/managers/CurrencyManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/ui/DraggableInventoryItem.h"
#include "game/ui/InventorySlotScript.h"
#include "game/utils/SaveFiles.h"

namespace loam::game {

// Position is the only link between a name and its slot, so empty slots must be written too.
InventoryPanelScript::ItemSlotsData::ItemSlotsData(const std::vector<ItemType>& layout) {
    itemInSlots.reserve(layout.size());
    for (ItemType t : layout)
        itemInSlots.push_back(EnumNameOrNumber(t));
}

void to_json(Json& j, const InventoryPanelScript::ItemSlotsData& v) {
    // An empty layout still writes its list, which from_json requires.
    j = Json::object();
    j["itemInSlots"] = v.itemInSlots;
}

// A layout must be an object with "itemInSlots" as a list of strings; anything else counts as a
// damaged file (kept as .corrupt, the backup used).
void from_json(const Json& j, InventoryPanelScript::ItemSlotsData& v) {
    if (!j.is_object()) throw Json::type_error::create(302, "a slot layout must be an object", &j);
    const auto list = j.find("itemInSlots");
    if (list == j.end() || !list->is_array())
        throw Json::type_error::create(302, "a slot layout needs \"itemInSlots\" as a list", &j);
    v.itemInSlots.clear();
    for (const Json& e : *list) {
        if (!e.is_string()) throw Json::type_error::create(302, "a slot layout entry must be a string", &e);
        v.itemInSlots.push_back(e.get<std::string>());
    }
}

std::filesystem::path InventoryPanelScript::LayoutPath() {
    return SaveFiles::InventorySlotsPath();
}

// Fetched on first use and then kept in the member, which also keeps the returned reference valid.
const TreasuresConfig& InventoryPanelScript::catalogue() {
    if (!treasuresConfig) treasuresConfig = ConfigAssets::Get<TreasuresConfig>();
    return *treasuresConfig;
}

void InventoryPanelScript::OnCreate() {
    Singleton<InventoryPanelScript>::OnCreate();
}

void InventoryPanelScript::OnStart() {
    // A duplicate stops here, before it subscribes to the bag or spawns anything.
    if (IsDuplicate()) return;
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    if (!bag) {
        Log::Warning("The inventory window has no bag to show");
        return;
    }
    // The flag keeps a repeated start from adding the handlers twice, which would rebuild the
    // window twice per request.
    if (!subscribed_) {
        PlayerInventoryScript::windowRebuildRequested.Subscribe(
            [this](const ItemCountMap& m) { SetUpWindow(m); }, this);
        PlayerInventoryScript::contentChanged.Subscribe([this] { UpdateWeightText(); }, this);
        subscribed_ = true;
    }
    SetUpWindow(bag->collectedTreasures);
}

// The bag's events are static and their handlers capture this window, so they must be dropped
// before it goes.
void InventoryPanelScript::OnDestroy() {
    PlayerInventoryScript::windowRebuildRequested.UnsubscribeAll(this);
    PlayerInventoryScript::contentChanged.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

// Destroys what the last build spawned and empties the lists that point to it. Refs whose object
// is already gone are skipped.
void InventoryPanelScript::ClearSlotsList() {
    if (GameObject* shovel = spawnedFakeShovelInventorySlot.Get()) gameObject().scene().Destroy(shovel);
    spawnedFakeShovelInventorySlot = nullptr;
    for (auto& slot : inventorySlots)
        if (InventorySlotScript* s = slot.Get()) gameObject().scene().Destroy(&s->gameObject());
    inventorySlots.clear();
    for (auto& fake : fakeInventorySlots)
        if (GameObject* f = fake.Get()) gameObject().scene().Destroy(f);
    fakeInventorySlots.clear();
    // The cards went with their slots.
    itemsInWindow.clear();
}

void InventoryPanelScript::SetUpInventorySlotsNumber() {
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    Transform* content = contentTransform.Get();
    Scene& scene = gameObject().scene();
    if (fakeShovelSlot) spawnedFakeShovelInventorySlot = scene.SpawnLocal(fakeShovelSlot, content);
    // Without a bag, or with a negative capacity, no usable slot is made. The slot callbacks below
    // can therefore capture the bag pointer knowing it was set.
    const int slots = bag ? std::max(0, bag->MaxWeight()) : 0;
    for (int i = 0; i < slots; ++i) {
        GameObject* go = scene.SpawnLocal(inventorySlotObj, content);
        auto* slot = go ? go->GetComponent<InventorySlotScript>() : nullptr;
        if (!slot) {
            Log::Error("The inventory slot template makes no InventorySlotScript");
            if (go) gameObject().scene().Destroy(go);
            // The same template would fail the same way for each remaining slot, so one error is
            // logged and the build goes on with the slots made so far.
            break;
        }
        go->name = "InventorySlot" + std::to_string(i);
        slot->container = bag;
        slot->acceptsExchange = [bag](ItemType entering, ItemType leaving) {
            // Only the difference counts: an item of weight 3 replacing one of weight 1 asks for
            // room for 2. An equal or lighter item is accepted without asking, even when the bag
            // is full. The first weight is widened so that the subtraction is done in long long.
            const long long change =
                static_cast<long long>(bag->GetTreasureWeight(entering)) - bag->GetTreasureWeight(leaving);
            return change <= 0 || bag->HasRoomForWeight(change);
        };
        slot->onTreasureAdd.Subscribe(
            [bag](ItemType t, int n) {
                if (bag) bag->AddTreasureToInventoryByDragging(t, n);
            },
            this);
        slot->onTreasureRemove.Subscribe(
            [bag](ItemType t, int n) {
                if (bag) bag->RemoveTreasureToInventoryByDragging(t, n);
            },
            this);
        // Both events end in the same method, which stores whatever type the slot reports.
        slot->onTreasureChangeAddForPositionSaver.Subscribe(this, &InventoryPanelScript::ItemChangedPosition);
        slot->onTreasureRemoveForPositionSaver.Subscribe(this, &InventoryPanelScript::ItemChangedPosition);
        inventorySlots.push_back(slot);
    }
    // The last upgrade entry is taken as the largest bag. With 20 slots now and 50 in that entry,
    // 30 placeholders follow; when the bag is already that large the loop does not run.
    int largest = 0;
    if (!upgradesConfig) upgradesConfig = ConfigAssets::Get<ParametersUpgradeConfig>();
    if (upgradesConfig && !upgradesConfig->InventoryUpgradeParameters.empty())
        largest = upgradesConfig->InventoryUpgradeParameters.back().newInventorySpace;
    if (fakeInventorySlot)
        for (int i = 0; i < largest - slots; ++i)
            fakeInventorySlots.push_back(scene.SpawnLocal(fakeInventorySlot, content));
}

// Returns null when the template yields no card. A card that is made is also listed in
// itemsInWindow, which is how SellAllItems finds it later.
DraggableInventoryItem* InventoryPanelScript::MakeCard(const TreasureData& entry) {
    GameObject* go = gameObject().scene().SpawnLocal(computerItemPanelScript, contentTransform.Get());
    auto* card = go ? go->GetComponent<DraggableInventoryItem>() : nullptr;
    if (!card) {
        Log::Error("The inventory card template makes no DraggableInventoryItem");
        if (go) gameObject().scene().Destroy(go);
        return nullptr;
    }
    go->name = "ItemCard" + std::to_string(itemsInWindow.size());
    card->SetUp(entry);
    itemsInWindow.push_back(card);
    return card;
}

void InventoryPanelScript::SetUpWindow(const ItemCountMap& collectedTreasures) {
    // The slots must exist before the layout is loaded, because LoadItemSlots pads the layout to
    // their number.
    ClearSlotsList();
    SetUpInventorySlotsNumber();
    LoadItemSlots();
    // A working copy that counts what still needs a place. The bag's own map is not changed by a
    // build.
    ItemCountMap toShow = collectedTreasures;
    totalPrice = 0;
    const TreasuresConfig& config = catalogue();
    // Takes one item off the tally and removes the type at zero, so the second pass meets only
    // what is left over.
    auto take = [&](ItemType type) {
        const int left = toShow.CountOf(type) - 1;
        if (left <= 0)
            toShow.Remove(type);
        else
            toShow.Set(type, left);
    };
    // First pass: the layout keeps what the bag still holds. Entries past the last slot place
    // nothing and take nothing: their items go to the first empty slots below, so no item is
    // hidden from the player.
    for (size_t i = 0; i < itemInSlots_.size(); ++i) {
        const ItemType type = itemInSlots_[i];
        const TreasureData* entry = type == ItemType::None ? nullptr : config.Find(type);
        // The index is tested first, which keeps inventorySlots[i] below in range. If the layout
        // names a type three times and the bag holds two, the first two entries keep their slots
        // and the third becomes None.
        if (i >= inventorySlots.size() || !entry || toShow.CountOf(type) < 1) {
            itemInSlots_[i] = ItemType::None;
            continue;
        }
        take(type);
        if (DraggableInventoryItem* card = MakeCard(*entry))
            inventorySlots[i]->SetUpInventoryAtWindowSetUp(card);
        totalPrice += entry->cost;
    }
    // Second pass: what the layout did not place takes the first empty slots.
    for (const auto& [type, count] : toShow) {
        const TreasureData* entry = config.Find(type);
        // Such an item gets no card and adds nothing to the price, but it stays in the bag.
        if (!entry) {
            Log::Warning("The bag holds {0}, which has no catalogue entry: it is not shown",
                         EnumNameOrNumber(type));
            continue;
        }
        for (int n = 0; n < count; ++n) {
            // Each item searches again from the first slot, so gaps left in the layout are filled
            // in grid order.
            auto empty = std::find_if(inventorySlots.begin(), inventorySlots.end(),
                                      [](const auto& s) { return s && !s->draggableInventoryItem; });
            if (empty == inventorySlots.end()) break;  // more than the slots: the bag keeps it, unseen
            const size_t i = static_cast<size_t>(empty - inventorySlots.begin());
            itemInSlots_[i] = type;
            if (DraggableInventoryItem* card = MakeCard(*entry)) {
                Log::Info("Item was out of itemList and added to first empty slot");
                (*empty)->SetUpInventoryAtWindowSetUp(card);
            }
        }
        // The whole leftover count is priced, including items that found no slot: five items with
        // three free slots still add five times the cost.
        totalPrice += count * entry->cost;
    }
    // Stores the reconciled layout, so entries cleared or filled above are not worked out again
    // from the old file.
    SaveItemSlots();
    UpdateWeightText();
    if (Text* money = currentMoneyText.Get())
        if (CurrencyManager* cm = CurrencyManager::Existing())
            money->text = fmt::format("${0}", cm->CurrentMoney());
}

void InventoryPanelScript::LoadItemSlots() {
    const std::filesystem::path path = LayoutPath();
    ItemSlotsData data;
    const LoadStatus status = SaveFile::Load(path, data);
    if (status == LoadStatus::Missing) {
        Log::Info("No saved item slots found.");
    } else if (status == LoadStatus::Loaded || status == LoadStatus::RecoveredFromBackup) {
        // Only a loaded or recovered file replaces the layout. With any other status the one in
        // memory stays and is reconciled with the bag as usual.
        itemInSlots_.clear();
        for (const std::string& name : data.itemInSlots) {
            // A name that is no item type keeps its place as an empty slot, so the entries after
            // it stay in their slots.
            auto type = EnumFromName<ItemType>(name);
            if (!type) Log::Warning("Slot layout: \"{0}\" is no item type; that slot is left empty", name);
            itemInSlots_.push_back(type.value_or(ItemType::None));
        }
    }
    // Pads but never shortens: 10 entries for 12 slots gain two None. A longer list keeps its
    // length, and SetUpWindow clears the entries past the last slot.
    if (itemInSlots_.size() < inventorySlots.size()) {
        itemInSlots_.resize(inventorySlots.size(), ItemType::None);
        if (status != LoadStatus::Missing) SaveItemSlots();
    }
    if (status == LoadStatus::Loaded || status == LoadStatus::RecoveredFromBackup)
        Log::Info("Item slots loaded successfully!");
}

void InventoryPanelScript::SaveItemSlots() {
    // Opening the window rebuilds and saves it; a layout the file already holds is not written
    // again (a write and a rename on the main thread at every opening).
    const std::filesystem::path path = LayoutPath();
    std::error_code ec;
    // lastSaved_ is empty until this window has written once, so the first save writes even a
    // layout just loaded. The file check makes a deleted file come back; with the error code, a
    // failed check counts as absent instead of throwing.
    const bool unchanged = lastSaved_ == itemInSlots_ && std::filesystem::exists(path, ec);
    if (!unchanged) {
        if (SaveFile::Save(path, ItemSlotsData(itemInSlots_))) {
            lastSaved_ = itemInSlots_;
            Log::Info("Item slots saved successfully!");
        } else {
            // Forgets the last written layout, so the next call tries again even if nothing has
            // changed since.
            lastSaved_.reset();
        }
    }
    UpdateWeightText();
    // Raised whether or not the file was written, so followers also hear of a rebuild that left
    // the layout as it was.
    layoutSaved.Invoke();
}

void InventoryPanelScript::UpdateWeightText() {
    Text* label = totalPriceText.Get();
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    if (label && bag) label->text = fmt::format("{0} / {1}  slots", bag->curWeight(), bag->MaxWeight());
}

// Compares by identity and gives -1 for a slot that is not in the current build, which
// ItemChangedPosition then ignores.
int InventoryPanelScript::SlotIndex(const InventorySlotScript* slot) const {
    for (size_t i = 0; i < inventorySlots.size(); ++i)
        if (inventorySlots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

void InventoryPanelScript::ItemChangedPosition(ItemType itemType, InventorySlotScript* inventorySlot) {
    Log::Info("ItemChangedPosition");
    const int i = SlotIndex(inventorySlot);
    if (i < 0) return;
    // Grows the list to reach the slot, so the write below stays in range even if a shorter layout
    // was set from outside.
    if (static_cast<size_t>(i) >= itemInSlots_.size()) itemInSlots_.resize(i + 1, ItemType::None);
    itemInSlots_[i] = itemType;
    SaveItemSlots();
}

void InventoryPanelScript::TurnPanel(bool turn) {
    if (GameObject* p = mainPanel.Get()) {
        // Must be read before SetActive changes the state. Turning on a window that is already
        // open rebuilds it without the animation.
        const bool opening = turn && !p->activeSelf();
        p->SetActive(turn);
        // Opening grows the window out of a slightly smaller one: a short pop, not a jump.
        if (opening) {
            // Ends any tween still running on the panel, so that a quick reopening does not leave
            // two of them setting its scale.
            Tweens::Kill(*p);
            p->transform().SetLocalScale(Vector3{0.92f, 0.92f, 1});
            Tweens::LocalScale(p->transform(), Vector3::one(), kOpenSeconds).SetEase(Ease::OutBack);
        }
    }
    if (turn)
        if (PlayerInventoryScript* bag = PlayerInventoryScript::Existing())
            SetUpWindow(bag->collectedTreasures);
    if (GameObject* c = craftPanel.Get()) c->SetActive(turn);
}

// Being const, it cannot fill the member as catalogue() does, so it asks the config store until
// the member is set.
const TreasureData* InventoryPanelScript::GetTreasureData(ItemType type) const {
    return treasuresConfig ? treasuresConfig->Find(type) : ConfigAssets::Get<TreasuresConfig>()->Find(type);
}

// Counts cards on show, not the bag's contents: items that found no slot are left out.
int InventoryPanelScript::GetItemCount(ItemType type) const {
    return static_cast<int>(
        std::count_if(inventorySlots.begin(), inventorySlots.end(), [type](const auto& s) {
            return s && s->draggableInventoryItem && s->draggableInventoryItem->itemType == type;
        }));
}

void InventoryPanelScript::SpendOneObjectOfType(ItemType type) {
    // The loop does not stop at a match, so the last matching slot wins.
    InventorySlotScript* last = nullptr;
    for (auto& s : inventorySlots)
        if (s && s->draggableInventoryItem && s->draggableInventoryItem->itemType == type) last = s.Get();
    if (!last) {
        Log::Info("There is no such item in inventory");
        return;
    }
    // The bag loses the item first, once (the card leaves quietly, not also through its slot),
    // so the layout's followers see the bag as it now is.
    DraggableInventoryItem* card = last->draggableInventoryItem.Get();
    // The slot and the card list let go of the card before it is destroyed, so neither still
    // points to it when the bag reacts.
    last->draggableInventoryItem = nullptr;
    std::erase_if(itemsInWindow, [card](const auto& c) { return c.Get() == card; });
    gameObject().scene().Destroy(&card->gameObject());
    if (PlayerInventoryScript* bag = PlayerInventoryScript::Existing())
        bag->RemoveTreasureToInventoryByDragging(type, 1);
    itemInSlots_[SlotIndex(last)] = ItemType::None;
    SaveItemSlots();
}

void InventoryPanelScript::SellAllItems() {
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    if (!bag) return;
    // What the bag holds now, not what it held at the last set-up.
    long long value = 0;
    // Items without a slot are sold too. Types with no catalogue entry add nothing to the value.
    for (const auto& [type, count] : bag->collectedTreasures)
        if (const TreasureData* e = GetTreasureData(type)) value += static_cast<long long>(count) * e->cost;
    // The sum is kept in long long and capped: 3,000 items at 1,000,000 each make 3,000,000,000,
    // which is paid as 2,147,483,647.
    totalPrice = static_cast<int>(std::min<long long>(value, INT_MAX));
    if (CurrencyManager* cm = CurrencyManager::Instance()) cm->AddMoney(totalPrice);
    // Comes after the sum, which reads the map emptied here.
    bag->EmptyInventory();
    // Only the cards go. The slots stay in place, each cleared of its card, so no rebuild is
    // needed.
    for (auto& c : itemsInWindow)
        if (DraggableInventoryItem* card = c.Get()) {
            if (InventorySlotScript* s = card->inventorySlot.Get()) s->draggableInventoryItem = nullptr;
            gameObject().scene().Destroy(&card->gameObject());
        }
    itemsInWindow.clear();
    // Keeps the list's length, so its entries still match the slots.
    std::fill(itemInSlots_.begin(), itemInSlots_.end(), ItemType::None);
    if (Text* label = totalPriceText.Get()) label->text = fmt::format("${0}", 0);
    if (Text* money = currentMoneyText.Get())
        if (CurrencyManager* cm = CurrencyManager::Existing())
            money->text = fmt::format("${0}", cm->CurrentMoney());
}

}  // namespace loam::game
