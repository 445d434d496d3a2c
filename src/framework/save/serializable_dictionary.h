// A dictionary that saves as two parallel lists, {"keys":[...],"values":[...]}, so that keys of any type (not only
// texts) survive the JSON: the pairs are copied into the lists when it is written and rebuilt from them when read.
// Lists of unequal length are read up to the shorter.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace framework {

template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
 public:
  using std::map<K, V>::map;
};

template <class K, class V>
void to_json(nlohmann::ordered_json& json, const SerializableDictionary<K, V>& dictionary) {
  std::vector<K> keys;
  std::vector<V> values;
  for (const auto& [key, value] : dictionary) {
    keys.push_back(key);
    values.push_back(value);
  }
  json["keys"] = keys;
  json["values"] = values;
}

template <class K, class V>
void from_json(const nlohmann::json& json, SerializableDictionary<K, V>& dictionary) {
  const auto keys = json.at("keys").get<std::vector<K>>();
  const auto values = json.at("values").get<std::vector<V>>();
  dictionary.clear();
  for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) dictionary.insert_or_assign(keys[i], values[i]);
}

}  // namespace framework
