#pragma once

// Forward declarations of the model layer's types that headers name by
// pointer or reference only: the eight models, the facility records, the
// balance data and the event arguments. Scene-layer headers may include it;
// nothing here names a scene type.

namespace game {

class MapsModel;
class NotificationsModel;
class PlayerSettings;
class PlayerParametersModel;
class ProgressionModel;
class StorageModel;
class TutorialModel;
class UIModel;
class UnitsModel;

class Facility;
class FacilityData;
struct FacilityProcessingArgs;
struct FacilityUpgradeArgs;

class Configs;
class ConfigsProviderService;
class LocalStorageService;

class IOverlaySpawner;
class IUnit;

}  // namespace game
