#pragma once
// The car spawn holder's lists, the same in the garages and the maps: the catalogue's fifteen
// cars in its order, then the three motorbikes.
class CarTemplates;

void FillVehicleTemplates(CarTemplates& lists);
