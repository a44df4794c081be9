#pragma once
// A dictionary that designer-set component data can hold: the platform's serialiser sees two
// parallel arrays (m_keys, m_values), filled by OnBeforeSerialize() and read back by
// OnAfterDeserialize(). Not a preferences-store value.
//
// SerializableDictionary<K, V> stores the values as they are; SerializableDictionary<K, V, S>
// with S derived from SerializableDictionaryStorage<V> wraps each one in an S (field `data`),
// for value types the serialiser cannot hold directly (lists, arrays).

#include <map>
#include <optional>
#include <type_traits>
#include <vector>

template <typename V>
struct SerializableDictionaryStorage {
    V data{};
};

template <typename K, typename V, typename S>
class SerializableDictionaryBase : public std::map<K, V> {
public:
    using Map = std::map<K, V>;

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(const Map& other) : Map(other) {}

    // Clears this dictionary and copies every entry of dict.
    void CopyFrom(const Map& dict) {
        this->clear();
        for (const auto& [k, v] : dict) (*this)[k] = v;
    }

    // Before serialising: both arrays rebuilt from the entries, in key order.
    void OnBeforeSerialize() {
        m_keys.emplace();
        m_values.emplace();
        m_keys->reserve(this->size());
        m_values->reserve(this->size());
        for (const auto& [k, v] : *this) {
            m_keys->push_back(k);
            m_values->push_back(Wrap(v));
        }
    }

    // After deserialising: when both arrays are there and of equal length, the entries become
    // key i -> value i (a later equal key wins); the arrays are dropped. Otherwise nothing changes.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        this->clear();
        for (size_t i = 0; i < m_keys->size(); ++i) (*this)[(*m_keys)[i]] = Unwrap((*m_values)[i]);
        m_keys.reset();
        m_values.reset();
    }

    // The serialised form; absent until OnBeforeSerialize() or the serialiser fills it.
    std::optional<std::vector<K>> m_keys;
    std::optional<std::vector<S>> m_values;

private:
    static S Wrap(const V& v) {
        if constexpr (std::is_same_v<S, V>) {
            return v;
        } else {
            S s;
            s.data = v;
            return s;
        }
    }
    static V Unwrap(const S& s) {
        if constexpr (std::is_same_v<S, V>) {
            return s;
        } else {
            return s.data;
        }
    }
};

template <typename K, typename V, typename S = V>
class SerializableDictionary : public SerializableDictionaryBase<K, V, S> {
    static_assert(std::is_same_v<S, V> || std::is_base_of_v<SerializableDictionaryStorage<V>, S>,
                  "the stored type is the value type or a SerializableDictionaryStorage of it");

public:
    using SerializableDictionaryBase<K, V, S>::SerializableDictionaryBase;
};
